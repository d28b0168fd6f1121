// IntroPictures: the new player's intro, told in two framed scenes, and its arrows and glowing label plate.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// 480 × 284, opaque: a scene above a caption plate, inside a light rim INTRO_RIM pixels wide. The scene
// (from y INTRO_CAPTION_HEIGHT up) shows the game's own pictures; the caption plate below it is plain,
// for the lines the screen writes on it.
constexpr int INTRO_PICTURE_WIDTH = 480;
constexpr int INTRO_PICTURE_HEIGHT = 284;
constexpr int INTRO_RIM = 4;
constexpr int INTRO_CAPTION_HEIGHT = 124;
constexpr uint32_t INTRO_RIM_COLOR = 0xFFE8D8B0;
constexpr uint32_t INTRO_CAPTION_COLOR = 0xFF183450;
// The match-three scene: three rows of chips on the field's dark board, the middle row one swap short of
// a run of three, with a white double arrow over the two chips to swap.
constexpr uint32_t INTRO_BOARD_COLOR = 0xFF142C44;
constexpr uint32_t INTRO_SWAP_COLOR = 0xFFFFFFFF;
Picture IntroMatchPicture();
// The aquarium scene: tank water over sand, with a seaweed, a crystal, a goldfish and a zebrafish.
Picture IntroTankPicture();

// 40 × 24, a golden arrow with a dark outline on transparency, pointing right or left: a shaft along the
// middle and a head that narrows to the tip at the far end.
constexpr int INTRO_ARROW_WIDTH = 40;
constexpr int INTRO_ARROW_HEIGHT = 24;
constexpr uint32_t INTRO_ARROW_COLOR = 0xFFF4C842;
constexpr uint32_t INTRO_ARROW_OUTLINE_COLOR = 0xFF0A1C34;
Picture IntroArrowPicture(bool pointsRight);

// 360 × 40, the warm plate that lights the label over the intro's button: corners cut off like the
// buttons', a darker rim two pixels wide around an opaque fill.
constexpr int INTRO_GLOW_WIDTH = 360;
constexpr int INTRO_GLOW_HEIGHT = 40;
constexpr uint32_t INTRO_GLOW_COLOR = 0xFFF0A830;
constexpr uint32_t INTRO_GLOW_RIM_COLOR = 0xFF804010;
Picture IntroGlowPicture();

// "intro_match.png", "intro_tank.png", "intro_arrow_right.png", "intro_arrow_left.png", "intro_glow.png".
NamedPictures IntroPictures();

}  // namespace samples
