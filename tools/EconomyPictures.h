// EconomyPictures: the sell basket (back, front, lid frames) and the tank's three indicator bars.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Under "economy/": "basket_back.png" and "basket_front.png", both BASKET_WIDTH × BASKET_HEIGHT with
// the front covering the lower BASKET_FRONT_HEIGHT rows, and "basket_lid1.png" ... one per lid frame,
// the lid closed in the first and standing open in the last.
constexpr int BASKET_WIDTH = 96;
constexpr int BASKET_HEIGHT = 72;
constexpr int BASKET_FRONT_HEIGHT = 40;
constexpr int BASKET_LID_FRAMES = 5;
constexpr uint32_t BASKET_BACK_COLOR = 0xFF6A4420;
constexpr uint32_t BASKET_WEAVE_COLOR = 0xFFC08A48;
constexpr uint32_t BASKET_WEAVE_DARK_COLOR = 0xFF8A5C2C;
constexpr uint32_t BASKET_LID_COLOR = 0xFFA87438;

// "economy/indicator_frame.png", "indicator_back.png", "indicator_shadow.png", "indicator_mask.png",
// and one filling per kind ("indicator_fish.png", "indicator_beauty.png", "indicator_comfort.png"),
// laid out like the sample progress bar.
constexpr uint32_t INDICATOR_FRAME_COLOR = 0xFF2A4A6A;
constexpr uint32_t INDICATOR_FISH_COLOR = 0xFFF09020;
constexpr uint32_t INDICATOR_BEAUTY_COLOR = 0xFFE050A0;
constexpr uint32_t INDICATOR_COMFORT_COLOR = 0xFF40B0E0;

NamedPictures EconomyPictures();

}  // namespace samples
