// ComfortFeedPictures: the feeder's bubbles, hoppers and time bar, the cups and their halo, and the stars.
#include "ComfortFeedPictures.h"

#include <cmath>
#include <string>

#include "Pi.h"
#include "ShopPictures.h"

namespace samples {

namespace {

constexpr uint32_t OUTLINE_COLOR = 0xFF203040;

// Inside the ellipse that fills a width × height box.
bool InBoxEllipse(int x, int y, int width, int height) {
  return InEllipse(x, y, width / 2.0f, height / 2.0f, width / 2.0f, height / 2.0f);
}

// A jelly bubble: an outlined ellipse with a light spot at its upper left.
Picture BubblePicture(int width, int height, uint32_t color) {
  return DrawPicture(width, height, [=](int x, int y) {
    if (!InBoxEllipse(x, y, width, height)) {
      return 0u;
    }
    if (!InBoxEllipse(x - 2, y - 2, width - 4, height - 4) || x < 2 || y < 2) {
      return OUTLINE_COLOR;
    }
    const bool spot = InBoxEllipse(x - width / 5, y - height / 2, width / 4, height / 4);
    return spot ? 0xFFFFFFFFu : color;
  });
}

// A hopper: wide at the top, narrowing to a spout at the bottom middle, outlined.
Picture BasePicture(int width, int height, uint32_t color) {
  return DrawPicture(width, height, [=](int x, int y) {
    const int inset = (height - 1 - y) * width / (3 * height);
    if (x < inset || x >= width - inset) {
      return 0u;
    }
    const bool rim = x == inset || x == width - inset - 1 || y == 0 || y == height - 1 || y == height - 4;
    return rim ? OUTLINE_COLOR : color;
  });
}

Picture TimeLinePicture() {
  return RimmedPlate(FEED_TIME_LINE_WIDTH, FEED_TIME_LINE_HEIGHT, FEED_TIME_LINE_COLOR, 1, OUTLINE_COLOR);
}

// The usual feeder on the icons' background.
Picture FeedIconPicture() {
  const Picture bubble = BubblePicture(24, 20, FEED_BUBBLE_COLOR);
  const Picture base = BasePicture(28, 14, FEED_BASE_COLOR);
  return DrawPicture(SHOP_ICON_SIZE, SHOP_ICON_SIZE, [&](int x, int y) {
    if (x >= 12 && x < 36 && y >= 22 && y < 42 && bubble.At(x - 12, y - 22) != 0u) {
      return bubble.At(x - 12, y - 22);
    }
    if (x >= 10 && x < 38 && y >= 6 && y < 20 && base.At(x - 10, y - 6) != 0u) {
      return base.At(x - 10, y - 6);
    }
    return ICON_BACK_COLOR;
  });
}

// A cup standing on a plate: plate, stem, a bowl widening upwards, and two handles.
bool InCup(int x, int y) {
  const float cx = CUP_WIDTH / 2.0f;
  const float dx = std::fabs(x + 0.5f - cx);
  if (y < 4) {
    return dx < 10.0f;
  }
  if (y < 14) {
    return dx < 2.5f;
  }
  if (y < 40) {
    const float half = 4.0f + (y - 14) * 0.45f;
    if (dx < half) {
      return true;
    }
    // The handles: rings at the bowl's sides between rows 24 and 36.
    const float ry = y + 0.5f - 30.0f;
    const float rx = dx - (half + 2.0f);
    const float d = std::sqrt(rx * rx + ry * ry);
    return y >= 24 && y < 37 && d >= 3.0f && d < 5.0f;
  }
  return false;
}

bool NearCup(int x, int y, int distance) {
  for (int dy = -distance; dy <= distance; ++dy) {
    for (int dx = -distance; dx <= distance; ++dx) {
      if (dx * dx + dy * dy <= distance * distance && InCup(x + dx, y + dy)) {
        return true;
      }
    }
  }
  return false;
}

// Half-way from colour to white, component by component.
uint32_t Lighter(uint32_t color) {
  uint32_t result = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = (color >> shift) & 0xFFu;
    result |= ((c + 0xFFu) / 2) << shift;
  }
  return result;
}

Picture CupPicture(uint32_t color, bool glow) {
  return DrawPicture(CUP_WIDTH, CUP_HEIGHT, [=](int x, int y) {
    if (InCup(x, y)) {
      // A shine down the bowl's left side.
      const bool shine = y >= 18 && y < 36 && x == CUP_WIDTH / 2 - 4;
      return shine || glow ? Lighter(color) : color;
    }
    return glow && NearCup(x, y, 3) ? CUP_HALO_COLOR : 0u;
  });
}

// A five-pointed star, one point up, its inner corners at 0.4 of its radius.
Picture StarPicture(uint32_t color) {
  return DrawPicture(STAR_SIZE, STAR_SIZE, [=](int x, int y) {
    const float outer = STAR_SIZE / 2.0f;
    const float px = x + 0.5f - outer;
    const float py = y + 0.5f - outer;
    const float radius = std::sqrt(px * px + py * py);
    const float sector = 2.0f * FLOAT_PI / 5.0f;
    // The angle from the upward point, folded into half a sector.
    float angle = std::atan2(px, py);
    angle = std::fmod(std::fabs(angle) + sector / 2.0f, sector) - sector / 2.0f;
    const float t = std::fabs(angle) / (sector / 2.0f);
    // Along the edge from the point (t = 0) to the inner corner (t = 1).
    const float edge = outer * (1.0f - t) + 0.4f * outer * t;
    return radius <= edge ? color : 0u;
  });
}

}  // namespace

NamedPictures ComfortFeedPictures() {
  NamedPictures pictures;
  pictures.push_back({"comfort/feed_bubble.png", BubblePicture(FEED_BUBBLE_WIDTH, FEED_BUBBLE_HEIGHT, FEED_BUBBLE_COLOR)});
  pictures.push_back({"comfort/feed_base.png", BasePicture(FEED_BASE_WIDTH, FEED_BASE_HEIGHT, FEED_BASE_COLOR)});
  pictures.push_back({"comfort/feed_bubble_upgraded.png",
                      BubblePicture(FEED_UPGRADED_BUBBLE_WIDTH, FEED_UPGRADED_BUBBLE_HEIGHT, FEED_UPGRADED_BUBBLE_COLOR)});
  pictures.push_back({"comfort/feed_base_upgraded.png",
                      BasePicture(FEED_UPGRADED_BASE_WIDTH, FEED_UPGRADED_BASE_HEIGHT, FEED_UPGRADED_BASE_COLOR)});
  pictures.push_back({"comfort/feed_time_line.png", TimeLinePicture()});
  pictures.push_back({"comfort/feed_icon.png", FeedIconPicture()});
  const struct {
    const char* name;
    uint32_t color;
  } cups[] = {{"bronze", CUP_BRONZE_COLOR}, {"silver", CUP_SILVER_COLOR}, {"gold", CUP_GOLD_COLOR}};
  pictures.push_back({"comfort/cup_none.png", DrawPicture(CUP_WIDTH, CUP_HEIGHT, [](int x, int y) {
                        return InCup(x, y) ? CUP_NONE_COLOR : 0u;
                      })});
  for (const auto& cup : cups) {
    pictures.push_back({"comfort/cup_" + std::string(cup.name) + ".png", CupPicture(cup.color, false)});
    pictures.push_back({"comfort/cup_" + std::string(cup.name) + "_glow.png", CupPicture(cup.color, true)});
  }
  pictures.push_back({"comfort/hint_star_enabled.png", StarPicture(STAR_ENABLED_COLOR)});
  pictures.push_back({"comfort/hint_star_disabled.png", StarPicture(STAR_DISABLED_COLOR)});
  return pictures;
}

}  // namespace samples
