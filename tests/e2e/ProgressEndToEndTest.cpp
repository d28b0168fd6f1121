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
using gamerun::TO_THE_MENU;

class ProgressEndToEndTest : public gamerun::GameRunTest {};

// Window positions (game y = 599 - row): the buttons "Add a tenth", "Pop up" and "Hide or show"; the
// bar's middle row, with the first column of its window, the column where three tenths end and the
// next but one; the middle of the pop-up and of the show/hide picture.
constexpr int ADD_X = 320, ADD_ROW = 209;
constexpr int POP_UP_X = 680, POP_UP_ROW = 209;
constexpr int HIDE_X = 680, HIDE_ROW = 269;
constexpr int HINT_X = 320, HINT_ROW = 269;
constexpr int FREEZE_X = 320, FREEZE_ROW = 329;
constexpr int BAR_ROW = 599 - 468;
constexpr int BAR_FIRST_X = 350, BAR_LAST_FILLED_X = 378, BAR_EMPTY_X = 381;
constexpr int POPUP_X = 500, POPUP_ROW = 599 - 168;
constexpr int PICTURE_X = 152, PICTURE_ROW = 599 - 132;

TEST_F(ProgressEndToEndTest, TheBarFillsByTenthsThePopupGrowsInAndThePictureHides) {
  // Three tenths added at once: each change slides for one flash period of 0.4 s and pulses for one
  // more, so that three seconds later the bar stands still; the pop-up grows in for a second and stands
  // for three. The hint shows three tenths more; freezing and both switches back keep the run clean.
  std::string drive = TO_THE_MENU + gamerun::ClickMenuButton(1, 620, 350) + "screen progress\n" +
                      CaptureAt(10, "screen") + gamerun::ClickAt(20, ADD_X, ADD_ROW) +
                      gamerun::ClickAt(24, ADD_X, ADD_ROW) + gamerun::ClickAt(28, ADD_X, ADD_ROW) +
                      CaptureAt(190, "filled") + gamerun::ClickAt(200, POP_UP_X, POP_UP_ROW) +
                      CaptureAt(270, "popup") + gamerun::ClickAt(280, HIDE_X, HIDE_ROW) + CaptureAt(290, "hidden") +
                      gamerun::ClickAt(300, HINT_X, HINT_ROW) + CaptureAt(320, "hinted") +
                      gamerun::ClickAt(330, FREEZE_X, FREEZE_ROW) + gamerun::ClickAt(340, FREEZE_X, FREEZE_ROW) +
                      gamerun::ClickAt(350, HINT_X, HINT_ROW) + CloseAt(360);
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

  EXPECT_TRUE(Near(screen.At(BAR_FIRST_X, BAR_ROW), back, 2)) << "empty at first";
  EXPECT_TRUE(Near(screen.At(PICTURE_X, PICTURE_ROW), Rgb(samples::SHOW_HIDE_COLOR), 2));
  EXPECT_TRUE(Near(screen.At(POPUP_X, POPUP_ROW), water, 2)) << "no pop-up yet";

  EXPECT_TRUE(Near(filled.At(BAR_FIRST_X, BAR_ROW), fill, 2));
  EXPECT_TRUE(Near(filled.At(BAR_LAST_FILLED_X, BAR_ROW), fill, 2));
  EXPECT_TRUE(Near(filled.At(BAR_LAST_FILLED_X + 1, BAR_ROW), Rgb(samples::PROGRESS_MASK_COLOR), 2));
  EXPECT_TRUE(Near(filled.At(BAR_EMPTY_X, BAR_ROW), back, 2));

  EXPECT_TRUE(Near(popup.At(POPUP_X, POPUP_ROW), Rgb(samples::POPUP_COLOR), 2));

  EXPECT_TRUE(Near(hidden.At(PICTURE_X, PICTURE_ROW), water, 2));

  // The extension reaches past the value's end towards six tenths.
  EXPECT_FALSE(Near(hinted.At(BAR_EMPTY_X + 4, BAR_ROW), back, 2));
  EXPECT_TRUE(Near(hinted.At(BAR_FIRST_X + 75, BAR_ROW), back, 2));
}

}  // namespace
