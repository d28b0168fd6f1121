// End-to-end run of the sample menu and the textures screen: buttons open the screen, show their pressed look and make it react.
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

class ButtonsEndToEndTest : public gamerun::GameRunTest {};

// Window positions (game y = 599 - row): the menu's first entry's button, the textures screen's
// "Show a picture" button, a pixel of the static picture beside its hole and one in the hole, and a
// pixel of the picture that the button adds.
constexpr int MENU_ENTRY_X = 320, MENU_ENTRY_ROW = 109;
constexpr int SHOW_X = 680, SHOW_ROW = 219;
constexpr int BUTTON_PLAIN_X = 630, BUTTON_PLAIN_ROW = 229;
constexpr int PICTURE_X = 145, HOLE_X = 155, HOLE_ROW = 254;
constexpr int ADDED_X = 125, ADDED_ROW = 454;

TEST_F(ButtonsEndToEndTest, TheMenuOpensTheTexturesScreenWhoseButtonShowsItsPressedLookAndAddsAPicture) {
  // Waits let every cross-fade end before the frames that are read.
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickAt(60, MENU_ENTRY_X, MENU_ENTRY_ROW) + "90 move " + std::to_string(SHOW_X) +
                      " " + std::to_string(SHOW_ROW) + "\n91 down left\n92 wait 400\n93 wait 400\n" +
                      "100 up left\n101 wait 400\n102 wait 400\n";
  std::map<std::string, std::string> variables = Driven(drive, 115);
  variables["QUENBOR_CAPTURE"] = "80:" + _home.File("screen.ppm") + ",96:" + _home.File("pressed.ppm") + ",110:" +
                                 _home.File("clicked.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame screen = Capture("screen");
  Frame pressed = Capture("pressed");
  Frame clicked = Capture("clicked");
  ASSERT_FALSE(screen.rgb.empty());
  ASSERT_FALSE(pressed.rgb.empty());
  ASSERT_FALSE(clicked.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  EXPECT_TRUE(Near(screen.At(BUTTON_PLAIN_X, BUTTON_PLAIN_ROW), Rgb(samples::BUTTON_NORMAL_COLOR), 2));
  EXPECT_TRUE(Near(screen.At(HOLE_X, HOLE_ROW), water, 2)) << "the static picture's hole";
  EXPECT_FALSE(Near(screen.At(PICTURE_X, HOLE_ROW), water, 2)) << "the static picture beside it";
  EXPECT_TRUE(Near(screen.At(ADDED_X, ADDED_ROW), water, 2));

  EXPECT_TRUE(Near(pressed.At(BUTTON_PLAIN_X, BUTTON_PLAIN_ROW), Rgb(samples::BUTTON_PRESSED_COLOR), 2));
  EXPECT_TRUE(Near(pressed.At(ADDED_X, ADDED_ROW), water, 2)) << "nothing happens before the release";

  EXPECT_TRUE(Near(clicked.At(BUTTON_PLAIN_X, BUTTON_PLAIN_ROW), Rgb(samples::BUTTON_ACTIVE_COLOR), 2));
  EXPECT_TRUE(Near(clicked.At(ADDED_X, ADDED_ROW), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "the added picture";
}

// The textures screen's "A dialog" button, a pixel of the dialog's panel, the panel's button, and a
// pixel of open water left of everything.
constexpr int DIALOG_X = 680, DIALOG_ROW = 319;
constexpr int PANEL_X = 250, PANEL_ROW = 230;
constexpr int OK_X = 400, OK_ROW = 339;
constexpr int WATER_X = 40, WATER_ROW = 300;

TEST_F(ButtonsEndToEndTest, TheDialogDarkensTheScreenKeepsItsClicksOffAndItsButtonFadesItOut) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickAt(60, MENU_ENTRY_X, MENU_ENTRY_ROW) + gamerun::ClickAt(80, DIALOG_X, DIALOG_ROW) +
                      "83 wait 500\n" +
                      // Under the dialog the screen's own button takes no click.
                      gamerun::ClickAt(90, SHOW_X, SHOW_ROW) + "93 wait 300\n" +
                      gamerun::ClickAt(100, OK_X, OK_ROW) + "103 wait 500\n" +
                      // Once the dialog has faded out, the same button adds its picture.
                      gamerun::ClickAt(110, SHOW_X, SHOW_ROW) + "113 wait 300\n";
  std::map<std::string, std::string> variables = Driven(drive, 125);
  variables["QUENBOR_CAPTURE"] = "78:" + _home.File("before.ppm") + ",96:" + _home.File("dialog.ppm") + ",108:" +
                                 _home.File("closed.ppm") + ",120:" + _home.File("again.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame before = Capture("before");
  Frame dialog = Capture("dialog");
  Frame closed = Capture("closed");
  Frame again = Capture("again");
  ASSERT_FALSE(before.rgb.empty() || dialog.rgb.empty() || closed.rgb.empty() || again.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  ASSERT_TRUE(Near(before.At(WATER_X, WATER_ROW), water, 2));

  // The panel over a backdrop of black at 160 / 255.
  EXPECT_TRUE(Near(dialog.At(PANEL_X, PANEL_ROW), Rgb(samples::DIALOG_PANEL_COLOR), 2));
  std::vector<int> darkened;
  for (int channel : water) {
    darkened.push_back(channel * (255 - 160) / 255);
  }
  EXPECT_TRUE(Near(dialog.At(WATER_X, WATER_ROW), darkened, 3));
  EXPECT_FALSE(Near(dialog.At(ADDED_X, ADDED_ROW), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "no picture added";

  // Faded out: the water is clear again, the panel gone, and still no picture added.
  EXPECT_TRUE(Near(closed.At(WATER_X, WATER_ROW), water, 2));
  EXPECT_FALSE(Near(closed.At(PANEL_X, PANEL_ROW), Rgb(samples::DIALOG_PANEL_COLOR), 2));
  EXPECT_TRUE(Near(closed.At(ADDED_X, ADDED_ROW), water, 2));

  EXPECT_TRUE(Near(again.At(ADDED_X, ADDED_ROW), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "the screen reacts";
}

}  // namespace
