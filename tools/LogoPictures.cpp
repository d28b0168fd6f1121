// LogoPictures: drawing the bubble's two layers and the enlarged, shadowed title letters.
#include "LogoPictures.h"

#include <string>

#include "PatternText.h"

namespace samples {

namespace {

constexpr double BUBBLE_CENTRE = LOGO_BUBBLE_SIZE / 2.0;
// Leaves a clear margin of 2 pixels between the disc and each side of the 64-pixel square.
constexpr double BUBBLE_RADIUS = 30.0;
constexpr double RIM = 2.5;

// Squared distance as a share of the radius: 1 at the disc's edge, so callers compare without
// taking a root.
double FromCentre2(int x, int y) {
  return EllipseDistance2(x, y, BUBBLE_CENTRE, BUBBLE_CENTRE, BUBBLE_RADIUS, BUBBLE_RADIUS);
}

// Where the rim begins, squared to compare with FromCentre2: 27.5 / 30 is about 0.917, squared
// about 0.840.
double InnerRadiusShare2() {
  const double share = (BUBBLE_RADIUS - RIM) / BUBBLE_RADIUS;
  return share * share;
}

}  // namespace

Picture LogoBubbleBackPicture() {
  return DrawPicture(LOGO_BUBBLE_SIZE, LOGO_BUBBLE_SIZE, [](int x, int y) {
    const double d2 = FromCentre2(x, y);
    if (d2 > 1.0) {
      return CLEAR;
    }
    return d2 > InnerRadiusShare2() ? LOGO_BUBBLE_RIM_COLOR : LOGO_BUBBLE_COLOR;
  });
}

Picture LogoBubbleFrontPicture() {
  return DrawPicture(LOGO_BUBBLE_SIZE, LOGO_BUBBLE_SIZE, [](int x, int y) {
    const double d2 = FromCentre2(x, y);
    if (d2 > 1.0) {
      return CLEAR;
    }
    // The same bounds as the back's rim, so the ring covers it exactly when both layers are drawn
    // at one place.
    if (d2 > InnerRadiusShare2()) {
      return LOGO_RING_COLOR;
    }
    // A slanted glint inside the rim, up left.
    return EllipseDistance2(x, y, 19.0, 47.0, 7.0, 3.5) <= 1.0 ? LOGO_GLINT_COLOR : CLEAR;
  });
}

Picture LogoLetterPicture(char letter) {
  // Throws std::out_of_range for a character without a pattern.
  const fontmaker::GlyphPattern& pattern = fontmaker::PatternOf(letter);
  // The shadow's offset widens the picture: 5 × 5 + 2 = 27 wide, 7 × 5 + 2 = 37 high.
  const int width = fontmaker::PATTERN_WIDTH * LOGO_LETTER_SCALE + LOGO_SHADOW_OFFSET;
  const int height = fontmaker::PATTERN_ROWS * LOGO_LETTER_SCALE + LOGO_SHADOW_OFFSET;
  return DrawPicture(width, height, [&pattern](int x, int y) {
    // Tested first so that the letter hides the shadow where they overlap; y counts upwards, so
    // the raised letter leaves its shadow below.
    if (GlyphInk(pattern, LOGO_LETTER_SCALE, 0, LOGO_SHADOW_OFFSET, x, y)) {
      return LOGO_LETTER_COLOR;
    }
    return GlyphInk(pattern, LOGO_LETTER_SCALE, LOGO_SHADOW_OFFSET, 0, x, y) ? LOGO_LETTER_SHADOW_COLOR : CLEAR;
  });
}

NamedPictures LogoPictures() {
  NamedPictures pictures = {{"logo/bubble_back.png", LogoBubbleBackPicture()},
                            {"logo/bubble_front.png", LogoBubbleFrontPicture()}};
  // Each letter names its file, so a repeated one would add a second entry of the same name.
  for (const char* letter = LOGO_LETTERS; *letter != '\0'; ++letter) {
    pictures.push_back({"logo/letter_" + std::string(1, *letter) + ".png", LogoLetterPicture(*letter)});
  }
  return pictures;
}

}  // namespace samples
