// End-to-end run of the progress bars screen: the bar fills by its button, the pop-up grows in and the show/hide picture goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::CLICK_TO_MENU;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;
using gamerun::SKIP_SPLASH;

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
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 620, 350) + gamerun::ClickAt(80, ADD_X, ADD_ROW) +
                      gamerun::ClickAt(84, ADD_X, ADD_ROW) + gamerun::ClickAt(88, ADD_X, ADD_ROW) +
                      // Each change slides and pulses for two periods of 0.4 s.
                      "92 wait 800\n93 wait 800\n94 wait 800\n95 wait 800\n" +
                      gamerun::ClickAt(102, POP_UP_X, POP_UP_ROW) + "105 wait 700\n106 wait 700\n" +
                      gamerun::ClickAt(110, HIDE_X, HIDE_ROW) + "113 wait 100\n" +
                      // The hint shows three tenths more; freezing and both switches back keep the run clean.
                      gamerun::ClickAt(118, HINT_X, HINT_ROW) + "121 wait 300\n" +
                      gamerun::ClickAt(124, FREEZE_X, FREEZE_ROW) + gamerun::ClickAt(128, FREEZE_X, FREEZE_ROW) +
                      gamerun::ClickAt(132, HINT_X, HINT_ROW) + "135 wait 100\n";
  std::map<std::string, std::string> variables = Driven(drive, 140);
  variables["QUENBOR_CAPTURE"] = "78:" + _home.File("screen.ppm") + ",100:" + _home.File("filled.ppm") + ",108:" +
                                 _home.File("popup.ppm") + ",116:" + _home.File("hidden.ppm") + ",123:" +
                                 _home.File("hinted.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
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
