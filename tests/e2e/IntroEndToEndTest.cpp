// End-to-end run of the intro screen: a click skips its first scene, its sensor lights the label over the button,
// and its buttons lead into the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "IntroPictures.h"
#include "SamplePictures.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;
using gamerun::Near;
using gamerun::Rgb;

class IntroEndToEndTest : public gamerun::GameRunTest {};

// Game positions: the button under the sensor, a corner of the glow that lights the
// label, and a point of open water for the mouse to rest on.
constexpr int PLATE_X = 360, PLATE_Y = 120;
constexpr int GLOW_X = 226, GLOW_Y = 172;
constexpr int REST_X = 60, REST_Y = 300;
// The scenes' lower-left corner, and a point of them (in picture pixels) on the match-three board's margin,
// which the aquarium scene shows as water.
constexpr int SCENE_X = 160, SCENE_Y = 214;
constexpr int BOARD_EDGE_X = 82, BOARD_EDGE_Y = 200;

// Whether the frame shows the scene's pixel at the point on the board's margin.
bool ShowsScene(const Frame& frame, const samples::Picture& scene) {
  const uint32_t pixel = scene.At(BOARD_EDGE_X, BOARD_EDGE_Y);
  return Near(frame.AtGame(SCENE_X + BOARD_EDGE_X, SCENE_Y + BOARD_EDGE_Y), Rgb(pixel), 2);
}

// The first screen's link to the menu of samples, and the menu's button "Intro".
std::string ToTheIntro() { return gamerun::ToTheSample("intro"); }

TEST_F(IntroEndToEndTest, AClickSkipsTheFirstPictureAndTheSensorLightsTheLabel) {
  // The mouse rests on open water, clicks there, and then moves onto the plate.
  std::string drive = ToTheIntro() + gamerun::Move(1, REST_X, REST_Y) + CaptureAt(15, "dawn") +
                      gamerun::Click(16, REST_X, REST_Y) + CaptureAt(18, "noon") + gamerun::Move(20, PLATE_X, PLATE_Y) +
                      CaptureAt(30, "lit") + CloseAt(31);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame dawn = Capture("dawn");
  Frame noon = Capture("noon");
  Frame lit = Capture("lit");
  ASSERT_FALSE(dawn.rgb.empty() || noon.rgb.empty() || lit.rgb.empty());
  const std::vector<int> water = Rgb(samples::BACKGROUND_DEEP_COLOR);
  const samples::Picture match = samples::IntroMatchPicture(), tank = samples::IntroTankPicture();
  ASSERT_NE(match.At(BOARD_EDGE_X, BOARD_EDGE_Y), tank.At(BOARD_EDGE_X, BOARD_EDGE_Y));
  EXPECT_TRUE(ShowsScene(dawn, match));
  EXPECT_TRUE(Near(dawn.AtGame(GLOW_X, GLOW_Y), water, 2)) << "the label is dim";
  EXPECT_TRUE(ShowsScene(noon, tank)) << "skipped at once";
  EXPECT_TRUE(Near(noon.AtGame(GLOW_X, GLOW_Y), water, 2));
  EXPECT_TRUE(Near(lit.AtGame(GLOW_X, GLOW_Y), Rgb(samples::INTRO_GLOW_COLOR), 2)) << "the sensor lit the label";
  EXPECT_TRUE(ShowsScene(lit, tank));
}

// A corner of the main menu's button "Aquarium", clear of its label, where the intro shows open water.
constexpr int MENU_BUTTON_X = 50, MENU_BUTTON_Y = 335;

TEST_F(IntroEndToEndTest, WhenTheSecondPictureHasRunOutTheMainMenuFollows) {
  // A click skips the first picture; the main menu comes by itself once the second has run out.
  std::string drive = ToTheIntro() + gamerun::Move(1, REST_X, REST_Y) + gamerun::Click(2, REST_X, REST_Y) +
                      CaptureAt(6, "intro") + gamerun::ScreenShown("main_menu") + CaptureAt(1, "menu") + CloseAt(2);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();

  Frame intro = Capture("intro");
  Frame menu = Capture("menu");
  ASSERT_FALSE(intro.rgb.empty() || menu.rgb.empty());
  EXPECT_TRUE(ShowsScene(intro, samples::IntroTankPicture()));
  EXPECT_TRUE(Near(intro.AtGame(MENU_BUTTON_X, MENU_BUTTON_Y), Rgb(samples::BACKGROUND_DEEP_COLOR), 2));
  EXPECT_TRUE(Near(menu.AtGame(MENU_BUTTON_X, MENU_BUTTON_Y), Rgb(samples::BUTTON_NORMAL_COLOR), 2)) << "the main menu";
}

// The intro's buttons, each with the screen its click opens: "Back" (its lower-left corner at (620, 50)) goes
// home to the main menu, never into the gallery, and the button under the arrows starts a level.
struct WayOn {
  const char* button;
  int x, y;
  const char* screen;
};
constexpr WayOn WAYS_ON[] = {{"Back", 620, 50, "main_menu"}, {"Play", 340, 110, "match3"}};

TEST_F(IntroEndToEndTest, ItsButtonsLeadHomeOrIntoALevel) {
  for (const WayOn& way : WAYS_ON) {
    SCOPED_TRACE(way.button);
    const std::string drive = ToTheIntro() + gamerun::Move(1, REST_X, REST_Y) +
                              gamerun::ClickSampleButton(5, way.x, way.y) + gamerun::ScreenShown(way.screen) +
                              CloseAt(1);
    ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  }
}

}  // namespace
