// ComfortLightPictures: the thermoregulator's usual and upgraded parts, the sunlight's ray and hole, and both icons.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Under "comfort_light/": the usual thermoregulator "thermo_base.png" (a glass tube with a bulb),
// "thermo_red.png" (its column) and "thermo_up.png" (its cap); the upgraded one "thermo2_base.png"
// (the tube on a dial box), "thermo2_red.png", "thermo2_up.png" and "thermo2_arr.png" (the dial's
// needle, THERMO_ARR_WIDTH wide, turned about its lower left pixel).
constexpr int THERMO_WIDTH = 24;
constexpr int THERMO_HEIGHT = 96;
constexpr int THERMO_RED_WIDTH = 6;
constexpr int THERMO_RED_HEIGHT = 66;
constexpr int THERMO_UP_WIDTH = 16;
constexpr int THERMO_UP_HEIGHT = 10;
constexpr int THERMO2_WIDTH = 44;
constexpr int THERMO2_HEIGHT = 100;
constexpr int THERMO_ARR_WIDTH = 2;
constexpr int THERMO_ARR_HEIGHT = 16;
constexpr uint32_t THERMO_GLASS_COLOR = 0xFFD8ECF4;
constexpr uint32_t THERMO_FRAME_COLOR = 0xFF5A6470;
constexpr uint32_t THERMO_RED_COLOR = 0xFFE02020;
constexpr uint32_t THERMO_BOX_COLOR = 0xFF3A4A5C;
constexpr uint32_t THERMO_DIAL_COLOR = 0xFFF4F0E0;
constexpr uint32_t THERMO_ARR_COLOR = 0xFF202020;

// "comfort_light/ray.png", RAY_WIDTH × RAY_HEIGHT, a warm light brightest along its middle at its
// base row and dimming towards its sides and its far end; "comfort_light/hole.png", a bright oval
// where the ray enters the water.
constexpr int RAY_WIDTH = 32;
constexpr int RAY_HEIGHT = 256;
constexpr int HOLE_WIDTH = 32;
constexpr int HOLE_HEIGHT = 8;

// "comfort_light/thermoregulator_icon.png" and "comfort_light/sunlight_icon.png", LIGHT_ICON_SIZE square
// on the shop icons' background.
constexpr int LIGHT_ICON_SIZE = 48;

NamedPictures ComfortLightPictures();

}  // namespace samples
