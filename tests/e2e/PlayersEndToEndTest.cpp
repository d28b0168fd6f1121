// End-to-end runs of the players dialog: a new player made by clicks and typing is saved with the intro's
// variables, a typed Cyrillic name is drawn and saved in the code page while a letter outside it is
// refused, and a double click on a name makes that player the active one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BitmapFontMaker.h"
#include "GameRunFixture.h"

namespace {

using gamerun::Click;
using gamerun::CloseAt;
using gamerun::TO_THE_GALLERY;

// The players screen's buttons, its list's and its dialogs' (ScreenGeometry.h).
using namespace gamerun::players;

class PlayersEndToEndTest : public gamerun::GameRunTest {};

TEST_F(PlayersEndToEndTest, APlayerMadeInTheDialogIsActiveAndSavedWithTheIntrosVariables) {
  // The list slides in within 0.6 s of the click on "Players", and the name box takes its place within
  // 1.2 s of the click on "New"; "OK" leads the new player on to the intro.
  std::string drive = TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::PLAYERS_LINK_Y) +
                      gamerun::ScreenShown("players") + Click(1, PLAYERS_X, PLAYERS_Y) + Click(31, NEW_X, NEW_Y) +
                      gamerun::Text(91, "Zoe") + Click(96, NAME_OK_X, NAME_OK_Y) + gamerun::ScreenShown("intro") +
                      CloseAt(1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Intro for Zoe"), std::string::npos) << log;

  const std::string storage = Storage();
  ASSERT_EQ(gamerun::ActivePlayerIn(storage), "Zoe") << storage;
  const std::map<std::string, std::string> zoe = StoredVariables();
  for (const char* variable : {"Money", "Want tutorial", "inLove", "Current Tank", "1 Cup", "2 Cup", "3 Cup",
                               "LevelNumber", "Lap Number"}) {
    EXPECT_EQ(zoe.count(variable), 1u) << variable << storage;
  }
}

TEST_F(PlayersEndToEndTest, ATypedCyrillicNameIsDrawnAndSavedInTheCodePageAndALetterOutsideItIsRefused) {
  // "ë" is not in windows-1251: the field refuses it, sounding the swap-back sample, which must be loaded
  // for the run to end well. The name box stands in its "in" place by the typing's frame; the game takes
  // one message a frame, so the nine characters are in by the capture.
  std::string drive = TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::PLAYERS_LINK_Y) +
                      gamerun::ScreenShown("players") + Click(1, PLAYERS_X, PLAYERS_Y) + Click(31, NEW_X, NEW_Y) +
                      gamerun::Text(91, "Zo\xC3\xAB \xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0") +
                      CaptureAt(105, "typed") + Click(106, NAME_OK_X, NAME_OK_Y) + gamerun::ScreenShown("intro") +
                      CloseAt(1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;

  // Stored as typed but for the refused letter, in windows-1251 bytes: "Zo Жанна".
  const std::string name = "Zo \xC6\xE0\xED\xED\xE0";
  const std::string storage = Storage();
  EXPECT_EQ(gamerun::ActivePlayerIn(storage), name) << storage;
  EXPECT_TRUE(gamerun::HasPlayer(storage, name)) << storage;

  // The field (game position 400, 390 in the box's "in" place) draws the name centred in the sample font
  // (scale 3, C 1, track 1, a space 29 / 4 + 1 wide): each Cyrillic glyph's box is white exactly on its
  // pattern's ink.
  gamerun::Frame frame = Capture("typed");
  ASSERT_FALSE(frame.rgb.empty());
  fontmaker::FontStyle style;
  style.scale = 3;
  const int track = 1, space = 29 / 4 + track, baseline = 390 + 1 + 6;
  int width = 0;
  for (char c : name) {
    width += c == ' ' ? space : fontmaker::InkWidth(static_cast<unsigned char>(c), style) + 1 + track;
  }
  int pen = 400 - width / 2;
  for (char c : name) {
    const int code = static_cast<unsigned char>(c);
    if (c == ' ') {
      pen += space;
      continue;
    }
    const int ink = fontmaker::InkWidth(code, style);
    int mismatched = 0, inked = 0;
    for (int y = -6; y < 21; ++y) {
      for (int x = 0; x < ink; ++x) {
        const bool expected = fontmaker::InkAt(code, x, y, style);
        const bool white = gamerun::Near(frame.AtGame(pen + x, baseline + y), {255, 255, 255}, 8);
        mismatched += expected != white ? 1 : 0;
        inked += expected ? 1 : 0;
      }
    }
    EXPECT_GT(inked, 0) << code;
    EXPECT_EQ(mismatched, 0) << "glyph " << code << " at " << pen;
    pen += ink + 1 + track;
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
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::AddPlayer(storage, "Ann"));
    ASSERT_TRUE(gamerun::AddPlayer(storage, "Bob", false));
    WriteStorage(storage);
    // The list slides in within 0.6 s of the click on "Players".
    const std::string drive = TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::PLAYERS_LINK_Y) +
                              gamerun::ScreenShown("players") + Click(1, PLAYERS_X, PLAYERS_Y) +
                              gamerun::Click(41, NAME_X, SECOND_NAME_Y) + gamerun::Line(44, row.secondPress) +
                              gamerun::Release(45) + CloseAt(80);
    ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    const std::string saved = Storage();
    EXPECT_EQ(gamerun::ActivePlayerIn(saved), row.active) << saved;
  }
}

TEST_F(PlayersEndToEndTest, TheOptionsShowTheStoredVolumesWithoutChangingThem) {
  // The sample's volumes, 0.8 each, stand between two places of the sliders' buttons. The options slide
  // in, stand a second and close with "OK", which saves them.
  SeedDataFolder(false);
  const std::string drive = TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::PLAYERS_LINK_Y) +
                            gamerun::ScreenShown("players") + Click(1, OPTIONS_X, OPTIONS_Y) +
                            Click(100, OPTIONS_OK_X, OPTIONS_BUTTONS_Y) + CloseAt(140);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("Options dispatcher closed"), std::string::npos) << log;

  // Each volume, stored globally and for the player, is still 0.8: as the sample wrote it, or as a save
  // writes the float 0.8 (0x3F4CCCCD).
  for (const std::string name : {"Sound Volume", "Music Volume"}) {
    for (const std::string& owner : {gamerun::GLOBALS, gamerun::ACTIVE_PLAYER}) {
      const std::string text = StoredValue(name, owner);
      EXPECT_EQ(StoredType(name, owner), "float") << name;
      EXPECT_TRUE(text == "0.8" || text == "8.000000e-001/0x3F4CCCCD") << name << ": " << text << "\n" << Storage();
    }
  }
}

}  // namespace
