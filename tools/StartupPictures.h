// StartupPictures: the load screen's title and the trough its start-up bar grows in.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// 480 × 100, the game's title on transparency: its letters' 5 × 7 patterns, STARTUP_TITLE_SCALE pixels a
// dot, in the splash's gold over a dark shadow STARTUP_TITLE_SHADOW pixels right and down, centred.
constexpr const char* STARTUP_TITLE = "QUENBOR";
constexpr int STARTUP_TITLE_WIDTH = 480;
constexpr int STARTUP_TITLE_HEIGHT = 100;
constexpr int STARTUP_TITLE_SCALE = 10;
constexpr int STARTUP_TITLE_SHADOW = 5;
constexpr uint32_t STARTUP_TITLE_COLOR = 0xFFF4C842;
constexpr uint32_t STARTUP_TITLE_SHADOW_COLOR = 0xFF0A1C34;
Picture StartupTitlePicture();

// The start-up bar's trough: STARTUP_TROUGH_BORDER pixels of light rim and dark edge around a dark
// window of the bar's size, with the corners cut off like the buttons'.
constexpr int STARTUP_TROUGH_BORDER = 6;
constexpr int STARTUP_TROUGH_WIDTH = STARTUP_BAR_WIDTH + 2 * STARTUP_TROUGH_BORDER;
constexpr int STARTUP_TROUGH_HEIGHT = STARTUP_BAR_HEIGHT + 2 * STARTUP_TROUGH_BORDER;
constexpr uint32_t STARTUP_TROUGH_RIM_COLOR = 0xFFE8D8B0;
constexpr uint32_t STARTUP_TROUGH_COLOR = 0xFF102040;
Picture StartupTroughPicture();

// "startup_title.png" and "startup_trough.png".
NamedPictures StartupPictures();

}  // namespace samples
