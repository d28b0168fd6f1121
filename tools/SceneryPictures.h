// SceneryPictures: the living scenery's pictures: the crab on its rock, the mill, the caustic light and a bubble.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// 96 × 48, the crab's rock: an opaque grey mound (inside an ellipse standing on the bottom edge) on transparency.
constexpr int CRAB_ROCK_WIDTH = 96;
constexpr int CRAB_ROCK_HEIGHT = 48;
constexpr uint32_t CRAB_ROCK_COLOR = 0xFF707880;
Picture CrabRockPicture();

// 32 × 24, frame i (0 to CRAB_FRAMES − 1) of the crab: an opaque red body with two claws that rise over
// the run and drop back at its end, on transparency.
constexpr int CRAB_FRAMES = 6;
constexpr int CRAB_WIDTH = 32;
constexpr int CRAB_HEIGHT = 24;
constexpr uint32_t CRAB_COLOR = 0xFFD04020;
Picture CrabFrame(int i);

// 64 × 64, frame i (0 to MILL_FRAMES − 1) of the mill: an opaque brown wheel rim and four spokes turned
// by i ÷ MILL_FRAMES of a quarter turn, on transparency.
constexpr int MILL_FRAMES = 8;
constexpr int MILL_SIZE = 64;
constexpr uint32_t MILL_COLOR = 0xFF8A5A2A;
Picture MillFrame(int i);

// 64 × 64, opaque, frame i (0 to CAUSTIC_FRAMES − 1) of the caustic light: a grey pattern of bright
// ripple lines on black that tiles seamlessly in both directions, moved along by each frame.
constexpr int CAUSTIC_FRAMES = 4;
constexpr int CAUSTIC_SIZE = 64;
Picture CausticFrame(int i);

// 16 × 16, the bubble: a pale blue ring with a white highlight, transparent inside and around it.
constexpr int SCENERY_BUBBLE_SIZE = 16;
constexpr uint32_t SCENERY_BUBBLE_RIM_COLOR = 0xFFB0E0FF;
Picture BubblePicture();

// Every picture of the scenery, under "scenery/".
NamedPictures SceneryPictures();

}  // namespace samples
