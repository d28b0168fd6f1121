// MatchThreeTimerPictures: drawing the level timer's layers and shine and the level editor's palette.
#include "MatchThreeTimerPictures.h"

#include <string>

namespace samples {

// Each layer is drawn by handing DrawPicture a function that colours one pixel from its x and y,
// counted from the bottom left. Nothing is shared between the drawing functions, so they can run
// in any order. MatchThreeTimerPictures calls them all and pairs each picture with its file name.
Picture TimerFramePicture() {
  return DrawPicture(TIMER_FRAME_WIDTH, TIMER_FRAME_HEIGHT, [](int x, int y) {
    return OnRim(x, y, TIMER_FRAME_WIDTH, TIMER_FRAME_HEIGHT, TIMER_FRAME_RIM) ? TIMER_FRAME_COLOR : CLEAR;
  });
}

Picture TimerBarPicture() {
  return DrawPicture(TIMER_BAR_WIDTH, TIMER_BAR_HEIGHT,
                     [](int x, int) { return x >= 10 && x <= 13 ? TIMER_BAR_STRIPE_COLOR : TIMER_BAR_COLOR; });
}

Picture TimerMarkerPicture() {
  return DrawPicture(TIMER_MARKER_SIZE, TIMER_MARKER_SIZE, [](int x, int y) {
    float dx = static_cast<float>(x) - 9.5f;
    // The centre of a 20 pixel disc lies between pixels, at 9.5. Pixel (0, 9) gives 90.25 + 0.25 =
    // 90.5 and is inside; (0, 5) gives 110.5 and is clear.
    float dy = static_cast<float>(y) - 9.5f;
    return dx * dx + dy * dy < 100.0f ? TIMER_MARKER_COLOR : CLEAR;
  });
}

Picture TimerShinePicture() {
  return DrawPicture(TIMER_SHINE_WIDTH, TIMER_SHINE_HEIGHT,
                     [](int x, int) { return x >= 8 && x < 32 ? TIMER_SHINE_COLOR : CLEAR; });
}

uint32_t EditorButtonColor(int value) {
  // Tools in greens and blues, commands in reds and oranges, each value a colour of its own.
  if (value < 16) {
    // Value 5 gives green 190 and blue 100. Green fits its byte up to value 7; 8 would give 280
    // and spill into red.
    return 0xFF000000u | (static_cast<uint32_t>(40 + 30 * value) << 8) | static_cast<uint32_t>(200 - 20 * value);
  }
  // Counted from 16: value 16 gives red 255 and green 60, value 22 red 195 and green 210.
  return 0xFF000000u | (static_cast<uint32_t>(255 - 10 * (value - 16)) << 16) |
         (static_cast<uint32_t>(60 + 25 * (value - 16)) << 8);
}

Picture EditorPanelPicture() {
  return DrawPicture(EDITOR_PANEL_WIDTH, EDITOR_PANEL_HEIGHT, [](int x, int y) {
    if (y >= EDITOR_PANEL_OPAQUE_HEIGHT) {
      return CLEAR;
    }
    // The rim is measured against the opaque height, so its upper edge falls on rows 217 to 219.
    return OnRim(x, y, EDITOR_PANEL_WIDTH, EDITOR_PANEL_OPAQUE_HEIGHT, 3) ? EDITOR_PANEL_RIM_COLOR : EDITOR_PANEL_COLOR;
  });
}

Picture EditorBornPicture() {
  return DrawPicture(EDITOR_BORN_SIZE, EDITOR_BORN_SIZE, [](int x, int y) {
    return OnRim(x, y, EDITOR_BORN_SIZE, EDITOR_BORN_SIZE, 3) ? EDITOR_BORN_COLOR : CLEAR;
  });
}

Picture EditorButtonPicture(int value) {
  return RimmedPlate(EDITOR_BUTTON_SIZE, EDITOR_BUTTON_SIZE, EditorButtonColor(value), 2, EDITOR_BUTTON_RIM_COLOR);
}

NamedPictures MatchThreeTimerPictures() {
  NamedPictures pictures;
  pictures.push_back({"match3/timer_frame.png", TimerFramePicture()});
  pictures.push_back({"match3/timer_bar.png", TimerBarPicture()});
  pictures.push_back({"match3/timer_marker.png", TimerMarkerPicture()});
  pictures.push_back({"match3/timer_tick.png", PlainPicture(TIMER_TICK_WIDTH, TIMER_TICK_HEIGHT, TIMER_TICK_COLOR)});
  pictures.push_back({"match3/timer_shine.png", TimerShinePicture()});
  pictures.push_back({"match3/editor_panel.png", EditorPanelPicture()});
  pictures.push_back({"match3/editor_born.png", EditorBornPicture()});
  for (int value : EDITOR_BUTTON_VALUES) {
    // The name carries the value, not its place in the list: after 5 comes 16.
    pictures.push_back({"match3/editor_button_" + std::to_string(value) + ".png", EditorButtonPicture(value)});
  }
  return pictures;
}

}  // namespace samples
