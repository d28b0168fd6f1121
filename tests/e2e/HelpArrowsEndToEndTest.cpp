// End-to-end runs of the match-three field's help arrows: a level left alone shows them over a possible move after the help time, the second level as the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::Frame;

// The sample storage with one player on the given level, whose field hints are off (a hint bubble
// would hold the help clock while it stands).
std::string PlayerOnLevel(int level) {
  std::string storage = testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/Storage.xml");
  gamerun::AddPlayer(storage, "Player");
  gamerun::SetStoredVariable(storage, "Player", "LevelNumber", "int", std::to_string(level));
  gamerun::SwitchHintsOff(storage);
  return storage;
}

// The arrows' colour, which nothing else over the field shows.
const std::vector<int> ARROW = {255, 224, 64};

// The pixels of the arrows' own colour over the field, window rows 70..530 and columns 130..530: an
// arrow fading in is blended with what lies under it and has none.
int ArrowPixels(const Frame& frame) {
  int pixels = 0;
  for (int y = 70; y <= 530; ++y) {
    for (int x = 130; x <= 530; ++x) {
      pixels += frame.At(x, y) == ARROW ? 1 : 0;
    }
  }
  return pixels;
}

class HelpArrowsEndToEndTest : public gamerun::GameRunTest {};

// From the main menu, a level's field opened fresh and left alone. Its help clock runs from the last
// search for a possible move once the chips stand: the first level's from 8.5 s, the others' from 0,
// so that the arrows fade in over 0.2 s from the help time of 9 s (TIME_BEFORE_HELP in "ini.xml") on,
// the first level's by frame 211 of its screen, the second's (with missing corners, a 2 x 2 hole and
// golden cells) by frame 636. A second before, none shows; a few frames after, both arrows stand
// whole, at full alpha, 512 pixels each of their colour.
TEST_F(HelpArrowsEndToEndTest, ALevelLeftAloneShowsItsArrowsAfterTheHelpTimeTheSecondAsTheFirst) {
  const struct {
    int level;
    int before, shown;  // frames of the match-three screen
  } levels[] = {{1, 160, 215}, {2, 585, 640}};
  for (const auto& row : levels) {
    SeedDataFolder(false);
    WriteStorage(PlayerOnLevel(row.level));
    const std::string drive = gamerun::TO_THE_MAIN_MENU + gamerun::ClickMainMenuButton(1, gamerun::MATCH_THREE_Y) +
                              gamerun::ScreenShown("match3") + CaptureAt(row.before, "before") +
                              CaptureAt(row.shown, "shown") + CloseAt(row.shown + 1);
    ASSERT_EQ(RunGame(Driven(drive)), 0) << row.level << Log();
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << row.level << Log();
    ASSERT_EQ(StoredValue("LevelNumber"), std::to_string(row.level)) << Storage();
    const Frame before = Capture("before");
    const Frame shown = Capture("shown");
    ASSERT_FALSE(before.rgb.empty()) << row.level;
    ASSERT_FALSE(shown.rgb.empty()) << row.level;
    EXPECT_EQ(ArrowPixels(before), 0) << "level " << row.level;
    EXPECT_EQ(ArrowPixels(shown), 2 * 512) << "level " << row.level;
  }
}

}  // namespace
