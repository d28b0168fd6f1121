// MatchThreeTimerPictures: the sample pictures of the match-three level timer and of the level editor's palette.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// The timer: a frame 40 × 230 (a rim TIMER_FRAME_RIM wide around a transparent inside), the bar 24 × 210
// (opaque, a lighter stripe down its middle columns 10 to 13), a marker 20 × 20 (a white disc that the
// points' colours tint) and a tick 12 × 2 (opaque); the shine 40 × 60, a pale stripe 24 wide in the middle
// of transparency.
constexpr int TIMER_FRAME_WIDTH = 40;
constexpr int TIMER_FRAME_HEIGHT = 230;
constexpr int TIMER_FRAME_RIM = 4;
constexpr int TIMER_BAR_WIDTH = 24;
constexpr int TIMER_BAR_HEIGHT = 210;
constexpr int TIMER_MARKER_SIZE = 20;
constexpr int TIMER_TICK_WIDTH = 12;
constexpr int TIMER_TICK_HEIGHT = 2;
constexpr int TIMER_SHINE_WIDTH = 40;
constexpr int TIMER_SHINE_HEIGHT = 60;
constexpr uint32_t TIMER_FRAME_COLOR = 0xFF805020;
constexpr uint32_t TIMER_BAR_COLOR = 0xFF2080E0;
constexpr uint32_t TIMER_BAR_STRIPE_COLOR = 0xFF60C0FF;
constexpr uint32_t TIMER_MARKER_COLOR = 0xFFFFFFFF;
constexpr uint32_t TIMER_TICK_COLOR = 0xFFF0E0A0;
constexpr uint32_t TIMER_SHINE_COLOR = 0xFFFFF0C0;
Picture TimerFramePicture();
Picture TimerBarPicture();
Picture TimerMarkerPicture();
Picture TimerShinePicture();

// The editor's palette: a background 200 × 260 whose lower EDITOR_PANEL_OPAQUE_HEIGHT rows are an opaque
// plate inside a light rim and whose rows above are transparent; the born marker 42 × 42, a green ring
// three pixels wide; and a button 32 × 32 for each value of EDITOR_BUTTON_VALUES, a plate of the value's
// own colour inside a dark rim two pixels wide.
constexpr int EDITOR_PANEL_WIDTH = 200;
constexpr int EDITOR_PANEL_HEIGHT = 260;
constexpr int EDITOR_PANEL_OPAQUE_HEIGHT = 220;
constexpr int EDITOR_BORN_SIZE = 42;
constexpr int EDITOR_BUTTON_SIZE = 32;
constexpr uint32_t EDITOR_PANEL_COLOR = 0xFF404850;
constexpr uint32_t EDITOR_PANEL_RIM_COLOR = 0xFFC0C8D0;
constexpr uint32_t EDITOR_BORN_COLOR = 0xFF40E060;
constexpr uint32_t EDITOR_BUTTON_RIM_COLOR = 0xFF101010;
// The six painting tools, then the seven commands.
constexpr int EDITOR_BUTTON_VALUES[] = {0, 1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 21, 22};
uint32_t EditorButtonColor(int value);
Picture EditorPanelPicture();
Picture EditorBornPicture();
Picture EditorButtonPicture(int value);

// Every picture above, under "match3/".
NamedPictures MatchThreeTimerPictures();

}  // namespace samples
