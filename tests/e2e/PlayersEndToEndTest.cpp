// End-to-end runs of the players dialog: a new player made by clicks and typing is saved with the intro's
// variables, and a double click on a name makes that player the active one.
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
// The list's second name, once the list has slid in.
constexpr int SECOND_NAME_X = 330, SECOND_NAME_ROW = 145;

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

TEST_F(PlayersEndToEndTest, ADoubleClickOnANameMakesThatPlayerTheActiveOneAndTwoClicksDoNot) {
  // Ann plays; Bob stands second in the list. Two presses of which the second is the second click of a
  // double click choose him; two single clicks only mark his row.
  const struct {
    const char* secondPress;
    const char* active;
  } rows[] = {{"double left", "Bob"}, {"down left", "Ann"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.secondPress);
    SeedDataFolder(false);
    std::string storage = testsupport::ReadWholeFile(GameFile("Storage.xml"));
    storage.insert(storage.find("</Storage>"),
                   "<Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/>");
    _home.Write(gamerun::GAME_FOLDER.substr(1) + "Storage.xml", storage);
    // The list slides in within 0.6 s of the click on "Players".
    const std::string drive = std::string(SKIP_SPLASH) + "1 " + CLICK_TO_PLAYERS + "2 down left\n3 up left\n" +
                              "screen players\n" + ClickAt(1, PLAYERS_X, PLAYERS_ROW) + "41 move " +
                              std::to_string(SECOND_NAME_X) + " " + std::to_string(SECOND_NAME_ROW) +
                              "\n42 down left\n43 up left\n44 " + row.secondPress + "\n45 up left\n80 close\n";
    ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    const std::string saved = testsupport::ReadWholeFile(GameFile("Storage.xml"));
    EXPECT_NE(saved.find("<ActivePlayer name=\"" + std::string(row.active) + "\"/>"), std::string::npos) << saved;
  }
}

}  // namespace
