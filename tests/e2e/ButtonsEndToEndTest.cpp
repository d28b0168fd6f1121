// End-to-end run of the sample menu and the textures screen: buttons open the screen, show their pressed look and make it react.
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

class ButtonsEndToEndTest : public gamerun::GameRunTest {};

// Game positions: the textures screen's "Show a picture" button, a pixel of the static picture beside
// its hole and one in the hole, and a pixel of the picture that the button adds.
constexpr int SHOW_X = 680, SHOW_Y = 380;
constexpr int BUTTON_PLAIN_X = 630, BUTTON_PLAIN_Y = 370;
constexpr int PICTURE_X = 145, HOLE_X = 155, HOLE_Y = 345;
constexpr int ADDED_X = 125, ADDED_Y = 145;

// The first screen's link to the menu of samples, then the menu's first entry: the textures screen.
std::string ToTheTexturesScreen() { return gamerun::ToTheSample("textures"); }

TEST_F(ButtonsEndToEndTest, TheMenuOpensTheTexturesScreenWhoseButtonShowsItsPressedLookAndAddsAPicture) {
  // A button's looks cross-fade within 0.2 s: the pressed look is read 0.4 s after the press, which is
  // held until the release, and the look under the pointer 0.4 s after the release.
  std::string drive = ToTheTexturesScreen() + CaptureAt(5, "screen") + gamerun::Move(6, SHOW_X, SHOW_Y) +
                      gamerun::Press(7) + CaptureAt(27, "pressed") + gamerun::Release(28) + CaptureAt(48, "clicked") +
                      CloseAt(50);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame screen = Capture("screen");
  Frame pressed = Capture("pressed");
  Frame clicked = Capture("clicked");
  ASSERT_FALSE(screen.rgb.empty());
  ASSERT_FALSE(pressed.rgb.empty());
  ASSERT_FALSE(clicked.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  EXPECT_TRUE(Near(screen.AtGame(BUTTON_PLAIN_X, BUTTON_PLAIN_Y), Rgb(samples::BUTTON_NORMAL_COLOR), 2));
  EXPECT_TRUE(Near(screen.AtGame(HOLE_X, HOLE_Y), water, 2)) << "the static picture's hole";
  EXPECT_FALSE(Near(screen.AtGame(PICTURE_X, HOLE_Y), water, 2)) << "the static picture beside it";
  EXPECT_TRUE(Near(screen.AtGame(ADDED_X, ADDED_Y), water, 2));

  EXPECT_TRUE(Near(pressed.AtGame(BUTTON_PLAIN_X, BUTTON_PLAIN_Y), Rgb(samples::BUTTON_PRESSED_COLOR), 2));
  EXPECT_TRUE(Near(pressed.AtGame(ADDED_X, ADDED_Y), water, 2)) << "nothing happens before the release";

  EXPECT_TRUE(Near(clicked.AtGame(BUTTON_PLAIN_X, BUTTON_PLAIN_Y), Rgb(samples::BUTTON_ACTIVE_COLOR), 2));
  EXPECT_TRUE(Near(clicked.AtGame(ADDED_X, ADDED_Y), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "the added picture";
}

// The textures screen's "A dialog" button, a pixel of the dialog's panel, the panel's button, and a
// pixel of open water left of everything.
constexpr int DIALOG_X = 680, DIALOG_Y = 280;
constexpr int PANEL_X = 250, PANEL_Y = 369;
constexpr int OK_X = 400, OK_Y = 260;
constexpr int WATER_X = 40, WATER_Y = 299;

TEST_F(ButtonsEndToEndTest, TheDialogDarkensTheScreenKeepsItsClicksOffAndItsButtonFadesItOut) {
  // The dialog fades in and out in 0.3 s; each frame is read once the fade before it has ended.
  std::string drive = ToTheTexturesScreen() + CaptureAt(4, "before") + gamerun::Click(5, DIALOG_X, DIALOG_Y) +
                      // Under the dialog the screen's own button takes no click.
                      gamerun::Click(30, SHOW_X, SHOW_Y) + CaptureAt(40, "dialog") + gamerun::Click(45, OK_X, OK_Y) +
                      CaptureAt(70, "closed") +
                      // Once the dialog has faded out, the same button adds its picture.
                      gamerun::Click(75, SHOW_X, SHOW_Y) + CaptureAt(85, "again") + CloseAt(90);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame before = Capture("before");
  Frame dialog = Capture("dialog");
  Frame closed = Capture("closed");
  Frame again = Capture("again");
  ASSERT_FALSE(before.rgb.empty() || dialog.rgb.empty() || closed.rgb.empty() || again.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  ASSERT_TRUE(Near(before.AtGame(WATER_X, WATER_Y), water, 2));

  // The panel over a backdrop of black at 160 / 255.
  EXPECT_TRUE(Near(dialog.AtGame(PANEL_X, PANEL_Y), Rgb(samples::DIALOG_PANEL_COLOR), 2));
  std::vector<int> darkened;
  for (int channel : water) {
    darkened.push_back(channel * (255 - 160) / 255);
  }
  EXPECT_TRUE(Near(dialog.AtGame(WATER_X, WATER_Y), darkened, 3));
  EXPECT_FALSE(Near(dialog.AtGame(ADDED_X, ADDED_Y), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "no picture added";

  // Faded out: the water is clear again, the panel gone, and still no picture added.
  EXPECT_TRUE(Near(closed.AtGame(WATER_X, WATER_Y), water, 2));
  EXPECT_FALSE(Near(closed.AtGame(PANEL_X, PANEL_Y), Rgb(samples::DIALOG_PANEL_COLOR), 2));
  EXPECT_TRUE(Near(closed.AtGame(ADDED_X, ADDED_Y), water, 2));

  EXPECT_TRUE(Near(again.AtGame(ADDED_X, ADDED_Y), Rgb(samples::AtlasCellColor(0, 0)), 2)) << "the screen reacts";
}

}  // namespace
