// FishWishPictures: the red, green and purple thought clouds of a wishing fish, each in three sizes.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Under "aquarium/": "cloud_<colour>.png" (the big cloud, WISH_CLOUD_WIDTH × WISH_CLOUD_HEIGHT, with
// room for an icon in its middle), "cloud_<colour>_1.png" (the middle puff) and "cloud_<colour>_2.png"
// (the small puff), for the colours red (a fish), green (a plant) and purple (equipment).
constexpr int WISH_CLOUD_WIDTH = 96;
constexpr int WISH_CLOUD_HEIGHT = 72;
constexpr int WISH_PUFF1_SIZE = 20;
constexpr int WISH_PUFF2_SIZE = 12;
constexpr uint32_t WISH_RED_COLOR = 0xFFF0A0A0;
constexpr uint32_t WISH_GREEN_COLOR = 0xFFA8E8A0;
constexpr uint32_t WISH_PURPLE_COLOR = 0xFFD0A8F0;
constexpr uint32_t WISH_RIM_COLOR = 0xFFFFFFFF;

NamedPictures FishWishPictures();

}  // namespace samples
