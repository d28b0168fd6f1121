// SceneryPictures: drawing the crab, the mill, the caustic light frames and the bubble.
#include "SceneryPictures.h"

#include <cmath>
#include <string>

namespace samples {

namespace {

constexpr float TURN = 6.2831853f;

uint32_t Grey(int level) {
  const uint32_t v = static_cast<uint32_t>(level < 0 ? 0 : level > 255 ? 255 : level);
  return 0xFF000000u | v << 16 | v << 8 | v;
}

// Whether the offset (dx, dy) from an ellipse's centre lies in it, of radii rx and ry.
bool OffsetInEllipse(float dx, float dy, float rx, float ry) {
  return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0f;
}

}  // namespace

Picture CrabRockPicture() {
  return DrawPicture(CRAB_ROCK_WIDTH, CRAB_ROCK_HEIGHT, [](int x, int y) {
    return OffsetInEllipse(x - 47.5f, static_cast<float>(y), 47.0f, 46.0f) ? CRAB_ROCK_COLOR : 0u;
  });
}

Picture CrabFrame(int i) {
  // The claws rise over the first frames and drop back in the last one.
  const int lift = i == CRAB_FRAMES - 1 ? 0 : i * 2;
  return DrawPicture(CRAB_WIDTH, CRAB_HEIGHT, [lift](int x, int y) {
    const bool body = OffsetInEllipse(x - 15.5f, y - 6.0f, 10.0f, 5.5f);
    const bool legs = y < 3 && (x % 5 == 2) && x > 4 && x < 27;
    const bool leftClaw = OffsetInEllipse(x - 4.5f, y - (10.0f + lift), 3.5f, 3.0f);
    const bool rightClaw = OffsetInEllipse(x - 26.5f, y - (10.0f + lift), 3.5f, 3.0f);
    return body || legs || leftClaw || rightClaw ? CRAB_COLOR : 0u;
  });
}

Picture MillFrame(int i) {
  const float turn = TURN / 4.0f * static_cast<float>(i) / MILL_FRAMES;
  return DrawPicture(MILL_SIZE, MILL_SIZE, [turn](int x, int y) {
    const float dx = x - 31.5f, dy = y - 31.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 31.0f) {
      return 0u;
    }
    if (r >= 26.0f || r <= 4.0f) {
      return MILL_COLOR;
    }
    // Four spokes, each 2.5 pixels either side of its line through the hub.
    const float angle = std::atan2(dy, dx) - turn;
    const float across = std::fabs(r * std::sin(2.0f * angle)) / 2.0f;
    return across <= 2.5f ? MILL_COLOR : 0u;
  });
}

Picture CausticFrame(int i) {
  const float phase = TURN * static_cast<float>(i) / CAUSTIC_FRAMES;
  return DrawPicture(CAUSTIC_SIZE, CAUSTIC_SIZE, [phase](int x, int y) {
    // Whole waves across the picture, so that it tiles without a seam.
    const float u = TURN * x / CAUSTIC_SIZE, v = TURN * y / CAUSTIC_SIZE;
    const float wave = std::sin(2.0f * u + std::sin(v) + phase) + std::sin(3.0f * v - std::sin(u) - phase);
    const float ridge = 1.0f - std::fabs(wave) / 2.0f;
    return Grey(static_cast<int>(std::pow(ridge, 6.0f) * 255.0f));
  });
}

Picture BubblePicture() {
  return DrawPicture(SCENERY_BUBBLE_SIZE, SCENERY_BUBBLE_SIZE, [](int x, int y) {
    const float dx = x - 7.5f, dy = y - 7.5f;
    const float r2 = dx * dx + dy * dy;
    if (r2 > 7.5f * 7.5f) {
      return 0u;
    }
    if (r2 >= 5.5f * 5.5f) {
      return SCENERY_BUBBLE_RIM_COLOR;
    }
    return OffsetInEllipse(dx - 2.0f, dy - 2.0f, 1.5f, 1.5f) ? 0xFFFFFFFFu : 0u;
  });
}

NamedPictures SceneryPictures() {
  NamedPictures pictures;
  pictures.push_back({"scenery/crab_rock.png", CrabRockPicture()});
  for (int i = 0; i < CRAB_FRAMES; ++i) {
    pictures.push_back({"scenery/crab" + std::to_string(i) + ".png", CrabFrame(i)});
  }
  for (int i = 0; i < MILL_FRAMES; ++i) {
    pictures.push_back({"scenery/mill" + std::to_string(i) + ".png", MillFrame(i)});
  }
  for (int i = 0; i < CAUSTIC_FRAMES; ++i) {
    pictures.push_back({"scenery/caustic" + std::to_string(i) + ".png", CausticFrame(i)});
  }
  pictures.push_back({"scenery/bubble.png", BubblePicture()});
  return pictures;
}

}  // namespace samples
