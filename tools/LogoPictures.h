// LogoPictures: the title logo's letters and the soap bubble that holds each of them.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// The letters of the title, one bubble each, left to right.
constexpr const char* LOGO_LETTERS = "QUENBOR";

// A bubble: LOGO_BUBBLE_SIZE square, its back a disc of LOGO_BUBBLE_COLOR with a darker rim, its
// front transparent but for a pale ring at the disc's edge and a white glint up left, so that a
// letter drawn between the two shows through.
constexpr int LOGO_BUBBLE_SIZE = 64;
constexpr uint32_t LOGO_BUBBLE_COLOR = 0xFF9CD4EC;
constexpr uint32_t LOGO_BUBBLE_RIM_COLOR = 0xFF4A9CC8;
constexpr uint32_t LOGO_RING_COLOR = 0xFFE4F6FF;
constexpr uint32_t LOGO_GLINT_COLOR = 0xFFFFFFFF;
Picture LogoBubbleBackPicture();
Picture LogoBubbleFrontPicture();

// A letter: its 5 × 7 glyph pattern enlarged LOGO_LETTER_SCALE times in LOGO_LETTER_COLOR over a
// shadow of LOGO_LETTER_SHADOW_COLOR LOGO_SHADOW_OFFSET pixels right and down, on transparency.
constexpr int LOGO_LETTER_SCALE = 5;
constexpr int LOGO_SHADOW_OFFSET = 2;
constexpr uint32_t LOGO_LETTER_COLOR = 0xFF1C3C8C;
constexpr uint32_t LOGO_LETTER_SHADOW_COLOR = 0xFF0C1C44;
Picture LogoLetterPicture(char letter);

// Under "logo/": "bubble_back.png", "bubble_front.png" and "letter_<letter>.png" for each title letter.
NamedPictures LogoPictures();

}  // namespace samples
