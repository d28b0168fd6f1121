// End-to-end run of the intro screen: a click skips its first picture, and its sensor lights the label over the plate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"

namespace {

using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;
using gamerun::TO_THE_MENU;

class IntroEndToEndTest : public gamerun::GameRunTest {};

// Window positions (game y = 599 - row): a pixel inside the slide show's pictures, the plate under the
// sensor, a corner of the glow that lights the label, and a point of open water for the mouse to rest on.
constexpr int PICTURE_X = 250, PICTURE_ROW = 599 - 300;
constexpr int PLATE_X = 400, PLATE_ROW = 599 - 140;
constexpr int GLOW_X = 264, GLOW_ROW = 599 - 185;
constexpr int REST_X = 60, REST_ROW = 599 - 300;

// The first screen's link to the menu of samples, and the menu's button "Intro".
std::string ToTheIntro() {
  return TO_THE_MENU +
         gamerun::ClickMenuButton(1, 620, 230) + "screen intro\n";
}

// A drive line that moves the pointer to a window position.
std::string MoveTo(int frame, int x, int row) {
  return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(row) + "\n";
}

TEST_F(IntroEndToEndTest, AClickSkipsTheFirstPictureAndTheSensorLightsTheLabel) {
  // The mouse rests on open water, clicks there, and then moves onto the plate.
  std::string drive = ToTheIntro() + MoveTo(1, REST_X, REST_ROW) + CaptureAt(15, "dawn") +
                      gamerun::ClickAt(16, REST_X, REST_ROW) + CaptureAt(18, "noon") + MoveTo(20, PLATE_X, PLATE_ROW) +
                      CaptureAt(30, "lit") + "31 close\n";
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame dawn = Capture("dawn");
  Frame noon = Capture("noon");
  Frame lit = Capture("lit");
  ASSERT_FALSE(dawn.rgb.empty() || noon.rgb.empty() || lit.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  EXPECT_TRUE(Near(dawn.At(PICTURE_X, PICTURE_ROW), Rgb(samples::INTRO_DAWN_COLOR), 2));
  EXPECT_TRUE(Near(dawn.At(GLOW_X, GLOW_ROW), water, 2)) << "the label is dim";
  EXPECT_TRUE(Near(noon.At(PICTURE_X, PICTURE_ROW), Rgb(samples::INTRO_NOON_COLOR), 2)) << "skipped at once";
  EXPECT_TRUE(Near(noon.At(GLOW_X, GLOW_ROW), water, 2));
  EXPECT_TRUE(Near(lit.At(GLOW_X, GLOW_ROW), Rgb(samples::INTRO_GLOW_COLOR), 2)) << "the sensor lit the label";
  EXPECT_TRUE(Near(lit.At(PICTURE_X, PICTURE_ROW), Rgb(samples::INTRO_NOON_COLOR), 2));
}

// A corner of the main menu's button "Aquarium", clear of its label, where the intro shows open water.
constexpr int MENU_BUTTON_X = 50, MENU_BUTTON_ROW = 599 - 335;

TEST_F(IntroEndToEndTest, WhenTheSecondPictureHasRunOutTheMainMenuFollows) {
  // A click skips the first picture; the main menu comes by itself once the second has run out.
  std::string drive = ToTheIntro() + MoveTo(1, REST_X, REST_ROW) + gamerun::ClickAt(2, REST_X, REST_ROW) +
                      CaptureAt(6, "intro") + "screen main_menu\n" + CaptureAt(1, "menu") + "2 close\n";
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame intro = Capture("intro");
  Frame menu = Capture("menu");
  ASSERT_FALSE(intro.rgb.empty() || menu.rgb.empty());
  EXPECT_TRUE(Near(intro.At(PICTURE_X, PICTURE_ROW), Rgb(samples::INTRO_NOON_COLOR), 2));
  EXPECT_TRUE(Near(intro.At(MENU_BUTTON_X, MENU_BUTTON_ROW), Rgb(samples::BACKGROUND_DEEP_COLOR), 2));
  EXPECT_TRUE(Near(menu.At(MENU_BUTTON_X, MENU_BUTTON_ROW), Rgb(samples::BUTTON_NORMAL_COLOR), 2)) << "the main menu";
}

}  // namespace
