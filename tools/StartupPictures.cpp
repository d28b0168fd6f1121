// StartupPictures: the load screen's title drawn from our own letter patterns, and the bar's trough.
#include "StartupPictures.h"

#include <cstring>

#include "GlyphPatterns.h"

namespace samples {

namespace {

constexpr int LETTER_GAP = 2;  // pattern dots between letters

// Whether the title, centred across the picture with its letters' bottom row at bottom, inks the pixel.
bool TitleInk(int x, int y, int bottom) {
  const int advance = (fontmaker::PATTERN_WIDTH + LETTER_GAP) * STARTUP_TITLE_SCALE;
  const int width = static_cast<int>(std::strlen(STARTUP_TITLE)) * advance - LETTER_GAP * STARTUP_TITLE_SCALE;
  const int left = (STARTUP_TITLE_WIDTH - width) / 2;
  if (x < left || x >= left + width || y < bottom || y >= bottom + fontmaker::PATTERN_ROWS * STARTUP_TITLE_SCALE) {
    return false;
  }
  const int letter = (x - left) / advance, column = (x - left) % advance / STARTUP_TITLE_SCALE;
  if (column >= fontmaker::PATTERN_WIDTH) {
    return false;
  }
  const fontmaker::GlyphPattern& pattern = fontmaker::PatternOf(STARTUP_TITLE[letter]);
  return fontmaker::Inked(pattern, column, fontmaker::PATTERN_ROWS - 1 - (y - bottom) / STARTUP_TITLE_SCALE);
}

}  // namespace

Picture StartupTitlePicture() {
  const int bottom = (STARTUP_TITLE_HEIGHT - fontmaker::PATTERN_ROWS * STARTUP_TITLE_SCALE + STARTUP_TITLE_SHADOW) / 2;
  return DrawPicture(STARTUP_TITLE_WIDTH, STARTUP_TITLE_HEIGHT, [bottom](int x, int y) {
    if (TitleInk(x, y, bottom)) {
      return STARTUP_TITLE_COLOR;
    }
    return TitleInk(x - STARTUP_TITLE_SHADOW, y + STARTUP_TITLE_SHADOW, bottom) ? STARTUP_TITLE_SHADOW_COLOR : 0u;
  });
}

Picture StartupTroughPicture() {
  return DrawPicture(STARTUP_TROUGH_WIDTH, STARTUP_TROUGH_HEIGHT, [](int x, int y) {
    if (InCutCorner(x, y, STARTUP_TROUGH_WIDTH, STARTUP_TROUGH_HEIGHT, BUTTON_CORNER)) {
      return 0u;
    }
    const bool rim = OnRim(x, y, STARTUP_TROUGH_WIDTH, STARTUP_TROUGH_HEIGHT, 3);
    return rim ? STARTUP_TROUGH_RIM_COLOR : STARTUP_TROUGH_COLOR;
  });
}

NamedPictures StartupPictures() {
  return {{"startup_title.png", StartupTitlePicture()}, {"startup_trough.png", StartupTroughPicture()}};
}

}  // namespace samples
