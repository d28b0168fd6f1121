// SplashPictures: the branding picture the game shows, fading in and out, while it starts.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// 800 × 600, opaque: water darkening towards a sandy bottom, rays of light from the surface, a few bubbles
// and two fish, under the game's title in large letters with a subtitle below it.
constexpr const char* SPLASH_TITLE = "QUENBOR";
constexpr const char* SPLASH_SUBTITLE = "Chips and fish";
constexpr int SPLASH_TITLE_SCALE = 14;       // pixels per pattern dot
constexpr int SPLASH_TITLE_BOTTOM = 300;
constexpr int SPLASH_SUBTITLE_SCALE = 4;
constexpr int SPLASH_SUBTITLE_BOTTOM = 230;
constexpr uint32_t SPLASH_TITLE_COLOR = 0xFFF4C842;
constexpr uint32_t SPLASH_TITLE_SHADOW_COLOR = 0xFF0A1C34;
constexpr uint32_t SPLASH_SUBTITLE_COLOR = 0xFFF0F8FF;
constexpr uint32_t SPLASH_DEEP_COLOR = 0xFF0A2A4A;
constexpr uint32_t SPLASH_SURFACE_COLOR = 0xFF2E86B0;
constexpr uint32_t SPLASH_SAND_COLOR = 0xFFC8A864;
constexpr uint32_t SPLASH_FISH_COLOR = 0xFFF08A24;
Picture SplashPicture();

}  // namespace samples
