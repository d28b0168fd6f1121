// AquariumPictures: the sample tank's background, the fish kinds' frames and shadows, and the sold fish's bubble.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Each fish animation is one row of frames, left to right, in one picture under "aquarium/":
// "<kind>_side.png" (FISH_SIDE_FRAMES, a tail beat), "<kind>_front.png" and "<kind>_back.png"
// (FISH_TURN_FRAMES, a turn round toward or away from the viewer), and for the hippocampus
// "hippocampus_jump.png" (FISH_JUMP_FRAMES, a push of the tail); "<kind>_shadow.png" is one picture.
constexpr int FISH_SIDE_FRAMES = 8;
constexpr int FISH_TURN_FRAMES = 6;
constexpr int FISH_JUMP_FRAMES = 8;
// The two ordinary kinds' frames, and the hippocampus's, which stands upright.
constexpr int FISH_FRAME_WIDTH = 64;
constexpr int FISH_FRAME_HEIGHT = 40;
constexpr int HIPPOCAMPUS_FRAME_WIDTH = 40;
constexpr int HIPPOCAMPUS_FRAME_HEIGHT = 64;
constexpr int FISH_SHADOW_WIDTH = 64;
constexpr int FISH_SHADOW_HEIGHT = 16;
constexpr uint32_t GOLDFISH_COLOR = 0xFFF09020;
constexpr uint32_t ZEBRAFISH_COLOR = 0xFF3070E0;
constexpr uint32_t ZEBRAFISH_STRIPE_COLOR = 0xFFF0F0F0;
constexpr uint32_t HIPPOCAMPUS_COLOR = 0xFFE0C040;
constexpr uint32_t FISH_EYE_COLOR = 0xFF101010;
constexpr uint32_t FISH_SHADOW_COLOR = 0x60000000;

// 24 × 24, "aquarium/bubble_blue.png": a pale blue ring with a white glint, clear inside.
constexpr int BUBBLE_SIZE = 24;
constexpr uint32_t BUBBLE_RIM_COLOR = 0xFF90D0FF;
constexpr uint32_t BUBBLE_GLINT_COLOR = 0xFFFFFFFF;

// 800 × 600, opaque, "aquarium/tank_background.png": water darkening from the surface down, a sand
// floor below TANK_SAND_TOP with a wavy edge, and three dark stones on it.
constexpr int TANK_SAND_TOP = 140;
constexpr uint32_t TANK_SURFACE_COLOR = 0xFF40A8D0;
constexpr uint32_t TANK_DEPTH_COLOR = 0xFF104868;
constexpr uint32_t TANK_SAND_COLOR = 0xFFD0B070;
constexpr uint32_t TANK_STONE_COLOR = 0xFF605850;

NamedPictures AquariumPictures();

}  // namespace samples
