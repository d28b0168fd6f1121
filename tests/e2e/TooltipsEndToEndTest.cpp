// End-to-end run of the tooltips screen: the mouse tooltip's frame follows the pointer and the button opens the hint panel.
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

class TooltipsEndToEndTest : public gamerun::GameRunTest {};

// The two pointer positions (game coordinates) and, for each, a pixel of the box's left border 10
// pixels under its top edge, which lies 30 pixels under the pointer, and one just left of the box.
constexpr int FIRST_X = 380, FIRST_Y = 330;
constexpr int SECOND_X = 300, SECOND_Y = 160;
// The hint button's middle, and pixels of the panel's cap and of the top of its body; the pointer
// leaves the panel before it is read, and its tooltip with it.
constexpr int HINT_X = 680, HINT_Y = 380;
constexpr int PANEL_X = 734, CAP_Y = 130, BODY_Y = 305;

TEST_F(TooltipsEndToEndTest, TheTooltipFollowsTheMouseAndTheButtonExpandsTheHintPanel) {
  // The panel grows in for 0.6 s (30 frames): fifty frames after the click's release it stands whole.
  std::string drive = gamerun::ToTheSample("tooltips") +
                      gamerun::Move(20, FIRST_X, FIRST_Y) + CaptureAt(23, "first") +
                      gamerun::Move(25, SECOND_X, SECOND_Y) + CaptureAt(28, "second") +
                      gamerun::Click(30, HINT_X, HINT_Y) + gamerun::Move(34, 100, 499) + CaptureAt(82, "panel") +
                      CloseAt(90);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame first = Capture("first");
  Frame second = Capture("second");
  Frame panel = Capture("panel");
  ASSERT_FALSE(first.rgb.empty() || second.rgb.empty() || panel.rgb.empty());
  const std::vector<int> border = Rgb(samples::TOOLTIP_BORDER_COLOR);
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);

  EXPECT_TRUE(Near(first.AtGame(FIRST_X + 2, FIRST_Y - 40), border, 2));
  EXPECT_TRUE(Near(first.AtGame(FIRST_X - 3, FIRST_Y - 40), water, 2)) << "left of the box";
  EXPECT_FALSE(Near(first.AtGame(FIRST_X + 2, FIRST_Y - 27), border, 2)) << "above the box";
  EXPECT_TRUE(Near(second.AtGame(SECOND_X + 2, SECOND_Y - 40), border, 2));
  EXPECT_TRUE(Near(second.AtGame(FIRST_X + 2, FIRST_Y - 40), water, 2)) << "the box has left its first place";

  EXPECT_TRUE(Near(second.AtGame(PANEL_X, CAP_Y), water, 2)) << "no panel before the click";
  EXPECT_TRUE(Near(second.AtGame(PANEL_X, BODY_Y), water, 2));
  EXPECT_TRUE(Near(panel.AtGame(PANEL_X, CAP_Y), Rgb(samples::HINT_CAP_COLOR), 2));
  EXPECT_TRUE(Near(panel.AtGame(PANEL_X, BODY_Y), Rgb(samples::HINT_BODY_COLOR), 2));
}

}  // namespace
