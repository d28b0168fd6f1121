// End-to-end runs of the ways home: each screen of the game leads back to the main menu by its own buttons,
// and the main menu's "Exit" ends the game as its close box does, saving what the session changed; the
// players screen keeps one dialog at a time, and the motion sample leads back into the gallery's menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "SamplePictures.h"
#include "platform/TestDriver.h"

namespace {

using gamerun::CloseAt;
using gamerun::Click;
using gamerun::ClickMainMenuButton;
using gamerun::FRAMES_PER_SECOND;

// The buttons on the way (ScreenGeometry.h): the field's and the aquarium's "Back", the aquarium's "Shop",
// the shop's "Tank", the players screen's "Back", and the players list's "Cancel" and the options' "OK"
// where their dialogs stand once slid in.
using gamerun::AQUARIUM_BACK_X;
using gamerun::AQUARIUM_BACK_Y;
using gamerun::AQUARIUM_SHOP_X;
using gamerun::AQUARIUM_SHOP_Y;
using gamerun::match3::BACK_X;
using gamerun::match3::BACK_Y;
using gamerun::players::LIST_CANCEL_X;
using gamerun::players::LIST_CANCEL_Y;
using gamerun::players::OPTIONS_BUTTONS_Y;
using gamerun::players::OPTIONS_OK_X;
using gamerun::shop::TANK_X;
using gamerun::shop::TANK_Y;
// A screen has come and settled (a dialog slid in, a tank's fish dived in) by this many frames.
constexpr int SETTLED = 2 * FRAMES_PER_SECOND;

// One way out of the main menu and home again: the main-menu button, then the lines that follow that
// button's screen's section and end with the click that leads home.
struct Way {
  const char* name;
  int button;
  std::string there;
};

const std::vector<Way>& Ways() {
  static const std::vector<Way> ways = {
      // Before the field's first hint bubble, which would take the click for itself.
      {"match three", gamerun::MATCH_THREE_Y,
       gamerun::ScreenShown("match3") + Click(FRAMES_PER_SECOND, BACK_X, BACK_Y)},
      {"aquarium and shop", gamerun::AQUARIUM_Y,
       gamerun::ScreenShown("aquarium") + Click(SETTLED, AQUARIUM_SHOP_X, AQUARIUM_SHOP_Y) +
           gamerun::ScreenShown("shop") + Click(SETTLED, TANK_X, TANK_Y) + gamerun::ScreenShown("aquarium") +
           Click(SETTLED, AQUARIUM_BACK_X, AQUARIUM_BACK_Y)},
      {"players", gamerun::PLAYERS_Y,
       gamerun::ScreenShown("players") + Click(SETTLED, LIST_CANCEL_X, LIST_CANCEL_Y) +
           Click(2 * SETTLED, gamerun::players::BACK_X, gamerun::players::BACK_Y)},
      {"options", gamerun::OPTIONS_Y,
       gamerun::ScreenShown("players") + Click(SETTLED, OPTIONS_OK_X, OPTIONS_BUTTONS_Y) +
           Click(2 * SETTLED, gamerun::players::BACK_X, gamerun::players::BACK_Y)},
  };
  return ways;
}

class WayHomeEndToEndTest : public gamerun::GameRunTest {};

TEST_F(WayHomeEndToEndTest, EveryScreenOfTheGameLeadsHomeAndExitEndsTheGameWithTheSessionSaved) {
  SeedDataFolder(false);
  // Each section waits for its screen by name: a way that led anywhere but the main menu leaves the
  // next "screen main_menu" waiting, and the lines after it, "Exit" among them, never come.
  std::string drive = gamerun::TO_THE_MAIN_MENU;
  for (const Way& way : Ways()) {
    drive += ClickMainMenuButton(SETTLED, way.button) + way.there + gamerun::ScreenShown("main_menu");
  }
  // Last, a frame that only a game still running after "Exit" would keep: the one line that never comes.
  drive += ClickMainMenuButton(SETTLED, gamerun::EXIT_Y) + CaptureAt(SETTLED + FRAMES_PER_SECOND, "after exit");
  const long lastLine = std::count(drive.begin(), drive.end(), '\n');
  _stderrPath = _home.File("stderr.txt");
  ASSERT_EQ(RunGame(Driven(drive, 10000)), 0) << Log();
  const std::string told = testsupport::ReadWholeFile(_stderrPath);
  EXPECT_NE(told.find(std::string("1 ") + platform::DRIVE_LINES_NEVER_CAME + "line " + std::to_string(lastLine) + ":"),
            std::string::npos)
      << told;
  EXPECT_NE(access(_home.File("after exit.ppm").c_str(), F_OK), 0) << "the game went on after \"Exit\"";
  const std::string log = Log();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Application shutdown!"), std::string::npos) << log;

  // Every visit of the main menu turns its scene on by one, from the first scene on, and stores the
  // next visit's scene; the last visit's turn is saved by nothing but the game's end.
  const int visits = static_cast<int>(Ways().size()) + 1;
  EXPECT_EQ(StoredValue("Menu scene"), std::to_string(visits % 3 + 1));
}

TEST_F(WayHomeEndToEndTest, WhileADialogStandsThePlayersScreensOtherDialogButtonStaysDark) {
  // The players screen's "Players" and "Options" (plain buttons at x 40, y 440 and 380): a pixel of each
  // one's fill, 10 from its left and 4 above its foot, in game coordinates.
  constexpr int FILL_X = 50, PLAYERS_FILL_Y = 444, OPTIONS_FILL_Y = 384;
  const struct {
    const char* name;
    int menuButton;  // the main menu's button that opens the players screen with its dialog
    bool closed;     // the list's "Cancel" closes the dialog before the pointer comes
    int y;           // where the pointer rests, at FILL_X, on the other dialog's button
    uint32_t color;
  } rows[] = {
      {"the list open, over Options", gamerun::PLAYERS_Y, false, OPTIONS_FILL_Y, samples::BUTTON_NORMAL_COLOR},
      {"the options open, over Players", gamerun::OPTIONS_Y, false, PLAYERS_FILL_Y, samples::BUTTON_NORMAL_COLOR},
      {"the list closed, over Options", gamerun::PLAYERS_Y, true, OPTIONS_FILL_Y, samples::BUTTON_ACTIVE_COLOR},
  };
  for (const auto& row : rows) {
    SeedDataFolder(false);
    const int rest = row.closed ? 2 * SETTLED : SETTLED;
    // The button's looks cross-fade in a seventh of a second: settled half a second after the move.
    const std::string drive = gamerun::TO_THE_MAIN_MENU + ClickMainMenuButton(1, row.menuButton) +
                              gamerun::ScreenShown("players") +
                              (row.closed ? Click(SETTLED, LIST_CANCEL_X, LIST_CANCEL_Y) : std::string()) +
                              gamerun::Move(rest, FILL_X, row.y) + CaptureAt(rest + FRAMES_PER_SECOND / 2, "over") +
                              CloseAt(rest + FRAMES_PER_SECOND / 2 + 1);
    ASSERT_EQ(RunGame(Driven(drive, 3000)), 0) << row.name << Log();
    const gamerun::Frame frame = Capture("over");
    ASSERT_FALSE(frame.rgb.empty()) << row.name;
    EXPECT_EQ(frame.AtGame(FILL_X, row.y), gamerun::Rgb(row.color)) << row.name;
  }
}

TEST_F(WayHomeEndToEndTest, TheMotionSamplesBackButtonLeadsIntoTheMenuOfSamples) {
  SeedDataFolder(false);
  const std::string drive = gamerun::ToTheSample("motion") + Click(SETTLED, AQUARIUM_BACK_X, AQUARIUM_BACK_Y) +
                            gamerun::ScreenShown("menu") + CloseAt(1);
  _stderrPath = _home.File("stderr.txt");
  ASSERT_EQ(RunGame(Driven(drive, 3000)), 0) << Log();
  const std::string told = testsupport::ReadWholeFile(_stderrPath);
  EXPECT_EQ(told.find(platform::DRIVE_LINES_NEVER_CAME), std::string::npos) << told;
}

}  // namespace
