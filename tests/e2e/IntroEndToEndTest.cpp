// End-to-end run of the intro screen: a click skips its first picture, and its sensor lights the label over the plate.
#include <gtest/gtest.h>

#include <map>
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

class IntroEndToEndTest : public gamerun::GameRunTest {};

// Window positions (game y = 599 - row): a pixel inside the slide show's pictures, the plate under the
// sensor, a corner of the glow that lights the label, and a point of open water for the mouse to rest on.
constexpr int PICTURE_X = 250, PICTURE_ROW = 599 - 300;
constexpr int PLATE_X = 400, PLATE_ROW = 599 - 140;
constexpr int GLOW_X = 264, GLOW_ROW = 599 - 185;
constexpr int REST_X = 60, REST_ROW = 599 - 300;

TEST_F(IntroEndToEndTest, AClickSkipsTheFirstPictureAndTheSensorLightsTheLabel) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 620, 230) + "80 move " + std::to_string(REST_X) + " " +
                      std::to_string(REST_ROW) + "\n81 wait 300\n" + gamerun::ClickAt(90, REST_X, REST_ROW) +
                      "93 wait 300\n" + "100 move " + std::to_string(PLATE_X) + " " + std::to_string(PLATE_ROW) +
                      "\n101 wait 200\n102 wait 200\n";
  std::map<std::string, std::string> variables = Driven(drive, 115);
  variables["QUENBOR_CAPTURE"] =
      "88:" + _home.File("dawn.ppm") + ",98:" + _home.File("noon.ppm") + ",110:" + _home.File("lit.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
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

// The menu's intro button, where the intro shows open water.
constexpr int MENU_BUTTON_X = 630, MENU_BUTTON_ROW = 599 - 240;

TEST_F(IntroEndToEndTest, WhenTheSecondPictureHasRunOutTheMenuFollows) {
  std::string drive = std::string(SKIP_SPLASH) + "40 " + CLICK_TO_MENU + "41 down left\n42 up left\n" +
                      gamerun::ClickMenuButton(60, 620, 230) + "80 move " + std::to_string(REST_X) + " " +
                      std::to_string(REST_ROW) + "\n" + gamerun::ClickAt(82, REST_X, REST_ROW);
  // Steps of a whole second each: the second picture's eight seconds run out in a few frames.
  for (int frame = 90; frame < 100; ++frame) {
    drive += std::to_string(frame) + " wait 1000\n";
  }
  std::map<std::string, std::string> variables = Driven(drive, 115);
  variables["QUENBOR_CAPTURE"] = "86:" + _home.File("intro.ppm") + ",110:" + _home.File("menu.ppm");
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame intro = Capture("intro");
  Frame menu = Capture("menu");
  ASSERT_FALSE(intro.rgb.empty() || menu.rgb.empty());
  EXPECT_TRUE(Near(intro.At(PICTURE_X, PICTURE_ROW), Rgb(samples::INTRO_NOON_COLOR), 2));
  EXPECT_TRUE(Near(intro.At(MENU_BUTTON_X, MENU_BUTTON_ROW), Rgb(samples::BACKGROUND_DEEP_COLOR), 2));
  EXPECT_TRUE(Near(menu.At(MENU_BUTTON_X, MENU_BUTTON_ROW), Rgb(samples::BUTTON_NORMAL_COLOR), 2)) << "the menu";
}

}  // namespace
