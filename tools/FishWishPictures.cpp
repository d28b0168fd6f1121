// FishWishPictures: drawing the thought clouds from overlapping discs with a white rim.
#include "FishWishPictures.h"

#include <cmath>
#include <string>
#include <vector>

namespace samples {

namespace {

struct Disc {
  float x, y, r;
};

// How far inside the union of the discs a pixel lies: > 0 inside, in pixels from the nearest rim.
float Inside(const std::vector<Disc>& discs, float x, float y) {
  float best = -1.0e9f;
  for (const Disc& d : discs) {
    const float dx = x - d.x;
    const float dy = y - d.y;
    const float depth = d.r - std::sqrt(dx * dx + dy * dy);
    best = depth > best ? depth : best;
  }
  return best;
}

Picture Cloud(int width, int height, const std::vector<Disc>& discs, uint32_t color) {
  return DrawPicture(width, height, [&discs, color](int x, int y) {
    const float depth = Inside(discs, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    if (depth <= 0.0f) {
      return 0u;
    }
    return depth < 2.0f ? WISH_RIM_COLOR : color;
  });
}

// A round puff filling its square.
Picture Puff(int size, uint32_t color) {
  const float r = static_cast<float>(size) * 0.5f;
  return Cloud(size, size, {{r, r, r - 0.5f}}, color);
}

// A wide cloud of five lobes round a middle large enough for a 48-pixel icon.
Picture BigCloud(uint32_t color) {
  const float w = static_cast<float>(WISH_CLOUD_WIDTH);
  const float h = static_cast<float>(WISH_CLOUD_HEIGHT);
  return Cloud(WISH_CLOUD_WIDTH, WISH_CLOUD_HEIGHT,
               {{w * 0.5f, h * 0.5f, h * 0.42f},
                {w * 0.27f, h * 0.42f, h * 0.3f},
                {w * 0.73f, h * 0.42f, h * 0.3f},
                {w * 0.38f, h * 0.66f, h * 0.3f},
                {w * 0.63f, h * 0.66f, h * 0.3f}},
               color);
}

}  // namespace

NamedPictures FishWishPictures() {
  NamedPictures pictures;
  const std::pair<const char*, uint32_t> colours[] = {
      {"red", WISH_RED_COLOR}, {"green", WISH_GREEN_COLOR}, {"purple", WISH_PURPLE_COLOR}};
  for (const auto& colour : colours) {
    const std::string base = std::string("aquarium/cloud_") + colour.first;
    pictures.push_back({base + ".png", BigCloud(colour.second)});
    pictures.push_back({base + "_1.png", Puff(WISH_PUFF1_SIZE, colour.second)});
    pictures.push_back({base + "_2.png", Puff(WISH_PUFF2_SIZE, colour.second)});
  }
  return pictures;
}

}  // namespace samples
