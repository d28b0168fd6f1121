// End-to-end run of the frames and masks screen: the frame cuts its panel off, and a raising picture lifts under the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

// Game positions. The frame stands at game (40, 290), 240 x 150, over a panel
// 320 x 160 from game (40, 280): a pixel of the panel inside the frame, and two that the panel
// would cover right of and below the frame. The raising picture (a button look, shift 4) rests at
// game (40, 180): the hover point, a pixel just left of its resting place that the lifted picture
// covers, and one just right of the lifted picture that its shadow covers.
constexpr int PANEL_X = 100, PANEL_Y = 300;
constexpr int RIGHT_OF_FRAME_X = 300, RIGHT_OF_FRAME_Y = 300;
constexpr int BELOW_FRAME_X = 100, BELOW_FRAME_Y = 285;
constexpr int HOVER_X = 100, HOVER_Y = 200;
constexpr int LIFTED_X = 37, SHADOW_X = 161, RAISING_Y = 200;

class FramesEndToEndTest : public gamerun::GameRunTest {};

TEST_F(FramesEndToEndTest, TheFrameKeepsTheBackgroundAroundItAndARaisingPictureLiftsUnderTheMouse) {
  // The menu's button "Frames", then the pointer onto the raising picture, which lifts at once.
  std::string drive = gamerun::ToTheSample("frames") +
                      CaptureAt(5, "screen") + gamerun::Move(6, HOVER_X, HOVER_Y) + CaptureAt(11, "raised") +
                      CloseAt(15);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame screen = Capture("screen");
  Frame raised = Capture("raised");
  ASSERT_FALSE(screen.rgb.empty() || raised.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  EXPECT_TRUE(Near(screen.AtGame(PANEL_X, PANEL_Y), Rgb(samples::DIALOG_PANEL_COLOR), 2)) << "the panel in the frame";
  EXPECT_TRUE(Near(screen.AtGame(RIGHT_OF_FRAME_X, RIGHT_OF_FRAME_Y), water, 2)) << "right of the frame";
  EXPECT_TRUE(Near(screen.AtGame(BELOW_FRAME_X, BELOW_FRAME_Y), water, 2)) << "below the frame";

  EXPECT_TRUE(Near(screen.AtGame(LIFTED_X, RAISING_Y), water, 2)) << "at rest";
  EXPECT_TRUE(Near(screen.AtGame(SHADOW_X, RAISING_Y), water, 2)) << "at rest";
  EXPECT_FALSE(Near(raised.AtGame(LIFTED_X, RAISING_Y), water, 2)) << "lifted over the water";
  std::vector<int> shadowed;
  for (int channel : water) {
    shadowed.push_back(channel / 2);
  }
  EXPECT_TRUE(Near(raised.AtGame(SHADOW_X, RAISING_Y), shadowed, 3)) << "half-black shadow";
}

}  // namespace
