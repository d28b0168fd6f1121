// End-to-end run of the players dialog: a new player made by clicks and typing is saved with the intro's variables.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"

namespace {

using gamerun::ClickAt;
using gamerun::SKIP_SPLASH;

// Window positions (game y = 599 - row): the first screen's link "Players", the screen's
// "Players" button, the list's "New" button and the name box's "Ok", each in its "in" place.
const char* const CLICK_TO_PLAYERS = "move 400 162\n";
constexpr int PLAYERS_X = 100, PLAYERS_ROW = 139;
constexpr int NEW_X = 660, NEW_ROW = 199;
constexpr int NAME_OK_X = 330, NAME_OK_ROW = 259;

class PlayersEndToEndTest : public gamerun::GameRunTest {};

TEST_F(PlayersEndToEndTest, APlayerMadeInTheDialogIsActiveAndSavedWithTheIntrosVariables) {
  // The list slides in within 0.6 s of the click on "Players", and the name box takes its place within
  // 1.2 s of the click on "New"; "Ok" leads the new player on to the intro.
  std::string drive = std::string(SKIP_SPLASH) + "1 " + CLICK_TO_PLAYERS + "2 down left\n3 up left\n" +
                      "screen players\n" + ClickAt(1, PLAYERS_X, PLAYERS_ROW) + ClickAt(31, NEW_X, NEW_ROW) +
                      "91 text Zoe\n" + ClickAt(96, NAME_OK_X, NAME_OK_ROW) + "screen intro\n1 close\n";
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Intro for Zoe"), std::string::npos) << log;

  const std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
  const size_t zoe = storage.find("\"Zoe\"");
  ASSERT_NE(zoe, std::string::npos) << storage;
  EXPECT_NE(storage.find("<ActivePlayer name=\"Zoe\"/>"), std::string::npos) << storage;
  for (const char* variable : {"Money", "Want tutorial", "inLove", "Current Tank", "1 Cup", "2 Cup", "3 Cup",
                               "LevelNumber", "Lap Number"}) {
    EXPECT_NE(storage.find("\"" + std::string(variable) + "\"", zoe), std::string::npos) << variable << storage;
  }
}

}  // namespace
