// StartupPictures: the load screen's title drawn from our own letter patterns, and the bar's trough.
#include "StartupPictures.h"

#include "PatternText.h"

namespace samples {

namespace {

// Whether the title, centred across the picture with its baseline at bottom, inks the pixel.
bool TitleInk(int x, int y, int bottom) {
  return TextInk(STARTUP_TITLE, STARTUP_TITLE_WIDTH, STARTUP_TITLE_SCALE, bottom, x, y);
}

}  // namespace

Picture StartupTitlePicture() {
  constexpr int bottom = (STARTUP_TITLE_HEIGHT - fontmaker::PATTERN_ROWS * STARTUP_TITLE_SCALE + STARTUP_TITLE_SHADOW) / 2;
  return DrawPicture(STARTUP_TITLE_WIDTH, STARTUP_TITLE_HEIGHT, [](int x, int y) {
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
