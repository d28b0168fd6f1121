// End-to-end run of the progress bars screen: the bar fills by its button, the pop-up grows in and the show/hide picture goes.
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

class ProgressEndToEndTest : public gamerun::GameRunTest {};

// Game positions: the buttons "Add a tenth", "Pop up" and "Hide or show"; the
// bar's middle row, with the first column of its window, the column where three tenths end and the
// next but one; the middle of the pop-up and of the show/hide picture.
constexpr int ADD_X = 320, ADD_Y = 390;
constexpr int POP_UP_X = 680, POP_UP_Y = 390;
constexpr int HIDE_X = 680, HIDE_Y = 330;
constexpr int HINT_X = 320, HINT_Y = 330;
constexpr int FREEZE_X = 320, FREEZE_Y = 270;
constexpr int BAR_Y = 468;
constexpr int BAR_FIRST_X = 350, BAR_LAST_FILLED_X = 378, BAR_EMPTY_X = 381;
constexpr int POPUP_X = 500, POPUP_Y = 168;
constexpr int PICTURE_X = 152, PICTURE_Y = 132;

TEST_F(ProgressEndToEndTest, TheBarFillsByTenthsThePopupGrowsInAndThePictureHides) {
  // Three tenths added at once: each change slides for one flash period of 0.4 s and pulses for one
  // more, so that three seconds later the bar stands still; the pop-up grows in for a second and stands
  // for three. The hint shows three tenths more; freezing and both switches back keep the run clean.
  std::string drive =
      gamerun::ToTheSample("progress") + CaptureAt(10, "screen") +
      gamerun::Click(20, ADD_X, ADD_Y) + gamerun::Click(24, ADD_X, ADD_Y) + gamerun::Click(28, ADD_X, ADD_Y) +
      CaptureAt(190, "filled") + gamerun::Click(200, POP_UP_X, POP_UP_Y) + CaptureAt(270, "popup") +
      gamerun::Click(280, HIDE_X, HIDE_Y) + CaptureAt(290, "hidden") + gamerun::Click(300, HINT_X, HINT_Y) +
      CaptureAt(320, "hinted") + gamerun::Click(330, FREEZE_X, FREEZE_Y) + gamerun::Click(340, FREEZE_X, FREEZE_Y) +
      gamerun::Click(350, HINT_X, HINT_Y) + CloseAt(360);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame screen = Capture("screen");
  Frame filled = Capture("filled");
  Frame popup = Capture("popup");
  Frame hidden = Capture("hidden");
  Frame hinted = Capture("hinted");
  ASSERT_FALSE(screen.rgb.empty() || filled.rgb.empty() || popup.rgb.empty() || hidden.rgb.empty() ||
               hinted.rgb.empty());
  const std::vector<int> back = Rgb(samples::PROGRESS_BACK_COLOR);
  const std::vector<int> fill = Rgb(samples::PROGRESS_FILL_COLOR);
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);

  EXPECT_TRUE(Near(screen.AtGame(BAR_FIRST_X, BAR_Y), back, 2)) << "empty at first";
  EXPECT_TRUE(Near(screen.AtGame(PICTURE_X, PICTURE_Y), Rgb(samples::SHOW_HIDE_COLOR), 2));
  EXPECT_TRUE(Near(screen.AtGame(POPUP_X, POPUP_Y), water, 2)) << "no pop-up yet";

  EXPECT_TRUE(Near(filled.AtGame(BAR_FIRST_X, BAR_Y), fill, 2));
  EXPECT_TRUE(Near(filled.AtGame(BAR_LAST_FILLED_X, BAR_Y), fill, 2));
  EXPECT_TRUE(Near(filled.AtGame(BAR_LAST_FILLED_X + 1, BAR_Y), Rgb(samples::PROGRESS_MASK_COLOR), 2));
  EXPECT_TRUE(Near(filled.AtGame(BAR_EMPTY_X, BAR_Y), back, 2));

  EXPECT_TRUE(Near(popup.AtGame(POPUP_X, POPUP_Y), Rgb(samples::POPUP_COLOR), 2));

  EXPECT_TRUE(Near(hidden.AtGame(PICTURE_X, PICTURE_Y), water, 2));

  // The extension reaches past the value's end towards six tenths.
  EXPECT_FALSE(Near(hinted.AtGame(BAR_EMPTY_X + 4, BAR_Y), back, 2));
  EXPECT_TRUE(Near(hinted.AtGame(BAR_FIRST_X + 75, BAR_Y), back, 2));
}

}  // namespace
