// End-to-end runs of a whole match-three level: won by one known swap on a prepared saved field, with its captioned results, and lost when its time runs out, which takes the hurry-up away.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "MatchThreeStatisticPictures.h"
#include "SamplePictures.h"
#include "WinnableField.h"
#include "core/Float.h"

namespace {

using gamerun::CloseAt;
using gamerun::TO_THE_GALLERY;

// The level's seconds left when the winning swap is made.
constexpr float SECONDS_LEFT = 60.0f;
// The frame of a screen built anew that the runs keep, and where its top-left corner shows the
// background's shallow water, which the field's veil darkened while the results or the dialog stood.
constexpr int REBUILT_FRAME = 1;
constexpr int WATER_X = 10, WATER_Y = 10;
// How far a drawn picture's colour may stray from its generator's through the renderer's rounding.
constexpr int PICTURE_ROUNDING = 2;

using gamerun::Attribute;
using gamerun::IntAttribute;
using gamerun::ReadCells;

// A saved field's whole time, its level's seconds.
float WholeTime(const std::string& field) { return static_cast<float>(IntAttribute(field, "levelTime", 0)); }

// A line that ends the run at the given frame of its section.

class MatchThreeWinEndToEndTest : public gamerun::GameRunTest {
 protected:
  // The player's stored "Game field" element.
  std::string SavedField() { return gamerun::FieldElement(Storage()); }

  // Runs the game to open the field and leave it after two seconds, so that the level in progress is
  // saved; then switches the field's hint bubbles off for the player, since an open bubble pauses it.
  void StartLevel() {
    SeedDataFolder(false);
    ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_FIELD + CloseAt(2 * gamerun::FRAMES_PER_SECOND))), 0) << Log();
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::SwitchHintsOff(storage)) << storage;
    WriteStorage(storage);
    ASSERT_EQ(Attribute(SavedField(), "levelName"), "1") << Storage();
  }

  // Sets the saved level's time left.
  void SetTimeLeft(float seconds) {
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::SetFieldSecondsLeft(storage, seconds)) << storage;
    WriteStorage(storage);
    ASSERT_EQ(Float::Parse(Attribute(SavedField(), "levelTimeCounter")), seconds);
  }

  // Runs the game to open the field, play on for the given frames and leave it.
  void OpenAndLeave(int frames) { ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_FIELD + CloseAt(frames))), 0) << Log(); }

  // Plays the saved first level to its win with one swap, after preparing its field so that the swap
  // clears its last paint; the run shows the statistics, captures them to "statistics.ppm" and clicks
  // through them when clickThrough is set, on to the screen built anew, captured to "rebuilt.ppm".
  // Returns the "Money" the player had before.
  void PlayToWin(bool clickThrough, int& moneyBefore) {
    moneyBefore = std::stoi(StoredValue("Money"));
    ASSERT_EQ(StoredValue("LevelNumber"), "1");
    std::string storage = Storage();
    ASSERT_TRUE(winnable::MakeWinnable(storage, Float::ToString(SECONDS_LEFT))) << storage;
    WriteStorage(storage);

    // A second into the field, the swap; then its run, the refill and any cascades, the banner's drop
    // and the results' flight in take seven seconds.
    const int swap = gamerun::FRAMES_PER_SECOND + 1;
    const int shown = swap + 4 + 7 * gamerun::FRAMES_PER_SECOND;
    std::string drive = gamerun::TO_THE_FIELD + winnable::SwapLines(swap) + CaptureAt(shown, "statistics");
    if (clickThrough) {
      // A click hurries the results along, the next one, a second later, leaves them for the next
      // level. The clicks fall below the field.
      const int leave = shown + 4 + gamerun::FRAMES_PER_SECOND;
      drive += gamerun::Click(shown + 1, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
               gamerun::Click(leave, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
               gamerun::ScreenShown("blank") + gamerun::ScreenShown("match3") + CaptureAt(REBUILT_FRAME, "rebuilt") +
               CloseAt(2 * gamerun::FRAMES_PER_SECOND);
    } else {
      drive += CloseAt(shown + 1);
    }
    ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
    ASSERT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    ASSERT_EQ(Log().find("Assertion"), std::string::npos) << Log();
    ASSERT_EQ(StoredValue("LevelNumber"), "2") << "the swap did not win the level\n" << SavedField();
  }

  // Expects the level's results, and the money they paid, in the storage.
  void ExpectWinSettled(int moneyBefore) {
    // The results flew their tiles' money away: the screen ran its stages.
    EXPECT_EQ(StoredValue("TilesLevelMoney"), "");
    EXPECT_EQ(StoredValue("LevelNumber"), "2");
    EXPECT_EQ(StoredValue("Levels lost"), "0");
    const int levelMoney = std::stoi(StoredValue("Level money"));
    EXPECT_GT(levelMoney, 0);
    EXPECT_EQ(std::stoi(StoredValue("Money")), moneyBefore + levelMoney);
  }

  // Expects the kept frame of the screen built anew free of the old one's veil.
  void ExpectRebuilt() {
    const gamerun::Frame rebuilt = Capture("rebuilt");
    if (!rebuilt.rgb.empty()) {
      const std::vector<int> water = rebuilt.At(WATER_X, WATER_Y);
      EXPECT_TRUE(gamerun::Near(water, gamerun::Rgb(samples::BACKGROUND_SHALLOW_COLOR), PICTURE_ROUNDING))
          << water[0] << " " << water[1] << " " << water[2];
    }
  }
};

// Where the statistics' banner shows its middle stripe once it has settled, in game coordinates:
// its centre stands at (400, 500).
constexpr int BANNER_STRIPE_X = 300;
constexpr int BANNER_STRIPE_Y = 500;
// The banner's plate between its rim and its swallow tails, in game coordinates, and the whole banner
// (360 x 96 about its centre) around it.
constexpr int PLATE_LEFT = 250, PLATE_RIGHT = 550;
constexpr int BANNER_LEFT = 220, BANNER_RIGHT = 580, BANNER_BOTTOM = 452, BANNER_TOP = 548;
// The sample font's letters are pure white; nothing else of the screen is.
bool IsLetter(const std::vector<int>& pixel) { return pixel[0] >= 250 && pixel[1] >= 250 && pixel[2] >= 250; }

TEST_F(MatchThreeWinEndToEndTest, SwapsOverThePaintWinTheFirstLevelWithItsStatisticsAndTheNextStartFollows) {
  StartLevel();
  int moneyBefore = 0;
  if (!HasFatalFailure()) {
    PlayToWin(false, moneyBefore);
  }
  if (HasFatalFailure()) {
    return;
  }
  const gamerun::Frame statistics = Capture("statistics");
  if (!statistics.rgb.empty()) {
    const std::vector<int> stripe = statistics.AtGame(BANNER_STRIPE_X, BANNER_STRIPE_Y);
    EXPECT_TRUE(gamerun::Near(stripe, gamerun::Rgb(samples::STATISTIC_BANNER_STRIPE_COLOR), PICTURE_ROUNDING))
        << stripe[0] << " " << stripe[1] << " " << stripe[2];
    // The caption "Level complete!": its letters on the banner, every one of them on its plate.
    EXPECT_GE(gamerun::Patches(statistics, PLATE_LEFT, BANNER_BOTTOM, PLATE_RIGHT, BANNER_TOP, IsLetter).size(), 12u);
    EXPECT_TRUE(gamerun::Patches(statistics, BANNER_LEFT, BANNER_BOTTOM, PLATE_LEFT - 1, BANNER_TOP, IsLetter).empty());
    EXPECT_TRUE(gamerun::Patches(statistics, PLATE_RIGHT + 1, BANNER_BOTTOM, BANNER_RIGHT, BANNER_TOP, IsLetter).empty());
  }
  ExpectWinSettled(moneyBefore);
  // The game left on the results keeps the next level to start.
  EXPECT_EQ(gamerun::SavedLevelName(SavedField()), "2") << SavedField();

  OpenAndLeave(2 * gamerun::FRAMES_PER_SECOND);
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "2") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
  EXPECT_EQ(StoredValue("LevelNumber"), "2");
}

// A won level's money is added in 64 bits: a player who has the largest int keeps it, the game plays on
// and ends well.
TEST_F(MatchThreeWinEndToEndTest, AWinOfAPlayerWithTheLargestMoneyEndsWellAndKeepsHisMoneyThere) {
  StartLevel();
  std::string storage = Storage();
  ASSERT_TRUE(gamerun::SetStoredVariable(storage, gamerun::ACTIVE_PLAYER, "Money", "int", "2147483647"));
  WriteStorage(storage);
  int moneyBefore = 0;
  PlayToWin(false, moneyBefore);
  EXPECT_EQ(moneyBefore, 2147483647);
  EXPECT_GT(std::stoi(StoredValue("Level money")), 0);
  EXPECT_EQ(StoredValue("Money"), "2147483647");
}

// With "betaLog" on, the won level's row goes to the player's play log. A link that stood under the
// log's name is put aside: the log is made afresh, starting with its header, and the file the link led
// to stays as it was.
TEST_F(MatchThreeWinEndToEndTest, AWonLevelsRowStartsAPlayLogMadeAfreshInPlaceOfALink) {
  StartLevel();
  std::string storage = Storage();
  const std::string off = "<Variable name=\"betaLog\" type=\"bool\" value=\"false\"/>";
  ASSERT_NE(storage.find(off), std::string::npos) << storage;
  storage.replace(storage.find(off), off.size(), "<Variable name=\"betaLog\" type=\"bool\" value=\"true\"/>");
  WriteStorage(storage);
  const std::string playLog = GameFile(gamerun::ActivePlayerIn(storage) + ".csv");
  _home.Write("elsewhere.csv", "kept");
  ASSERT_EQ(symlink(_home.File("elsewhere.csv").c_str(), playLog.c_str()), 0);
  int moneyBefore = 0;
  PlayToWin(false, moneyBefore);
  if (HasFatalFailure()) {
    return;
  }
  EXPECT_EQ(_home.Read("elsewhere.csv"), "kept");
  const std::string rows = testsupport::ReadWholeFile(playLog);
  // The header's first title, "время начала" in Windows-1251, then the row of level 1.
  const std::string header = "\xe2\xf0\xe5\xec\xff \xed\xe0\xf7\xe0\xeb\xe0; ";
  EXPECT_EQ(rows.compare(0, header.size(), header), 0) << rows;
  const size_t row = rows.find('\n') + 1;
  EXPECT_EQ(rows.find("; 1; ", row), row + std::string("dd.dd.dddd - dd:dd:dd").size()) << rows;
}

// The results' last click builds the screen anew for the next level, through a blank screen that lets
// the old one go first.
TEST_F(MatchThreeWinEndToEndTest, ClickingThroughTheStatisticsStartsTheNextLevel) {
  StartLevel();
  int moneyBefore = 0;
  if (!HasFatalFailure()) {
    PlayToWin(true, moneyBefore);
  }
  if (HasFatalFailure()) {
    return;
  }
  ExpectWinSettled(moneyBefore);
  ExpectRebuilt();
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "2") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
}

using gamerun::match3::AGAIN_X;
using gamerun::match3::AGAIN_Y;
using gamerun::match3::TIME_OUT_PANEL_X;
using gamerun::match3::TIME_OUT_PANEL_Y;

// Drive lines that resume the field, press a cell a second in so that its timer runs, and go on for
// three seconds, for a level with a second left; frame is where the dialog stands, then: its veil and
// panel have come in.
std::string RunOutOfTime(int& frame) {
  const int press = gamerun::FRAMES_PER_SECOND + 1;
  frame = press + 3 + 3 * gamerun::FRAMES_PER_SECOND;
  return gamerun::TO_THE_FIELD + gamerun::Click(press, winnable::CENTER_X, winnable::CENTER_Y);
}

TEST_F(MatchThreeWinEndToEndTest, ALevelWhoseTimeRunsOutShowsItsDialogIsLostOnceAndStartsAgain) {
  StartLevel();
  if (!HasFatalFailure()) {
    SetTimeLeft(1.0f);
  }
  if (HasFatalFailure()) {
    return;
  }
  const float multiplier = StoredValue("Time Multiplier").empty() ? 0.0f : Float::Parse(StoredValue("Time Multiplier"));
  int frame = 0;
  std::string drive = RunOutOfTime(frame);
  drive += CaptureAt(frame, "out_of_time") + CloseAt(frame + gamerun::FRAMES_PER_SECOND / 2);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();

  const gamerun::Frame dialog = Capture("out_of_time");
  if (!dialog.rgb.empty()) {
    const std::vector<int> panel = dialog.AtGame(TIME_OUT_PANEL_X, TIME_OUT_PANEL_Y);
    EXPECT_TRUE(gamerun::Near(panel, gamerun::Rgb(samples::DIALOG_PANEL_COLOR), PICTURE_ROUNDING))
        << panel[0] << " " << panel[1] << " " << panel[2];
  }
  EXPECT_EQ(StoredValue("Levels lost"), "1");
  EXPECT_EQ(Float::Parse(StoredValue("Time Multiplier")), multiplier - 1.0f);
  EXPECT_EQ(StoredValue("LevelNumber"), "1");
  EXPECT_EQ(gamerun::SavedLevelName(SavedField()), "1") << "the lost level is to be played again\n" << SavedField();

  // The next start plays the same level afresh, with its whole time; the loss was booked once.
  OpenAndLeave(2 * gamerun::FRAMES_PER_SECOND);
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "1") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
  EXPECT_EQ(Float::Parse(Attribute(field, "levelTimeCounter")), WholeTime(field)) << field;
  EXPECT_EQ(StoredValue("Levels lost"), "1");
  EXPECT_EQ(Float::Parse(StoredValue("Time Multiplier")), multiplier - 1.0f);
}

using gamerun::match3::HURRY_BOTTOM;
using gamerun::match3::HURRY_LEFT;
using gamerun::match3::HURRY_RIGHT;
using gamerun::match3::HURRY_TOP;

// A level restored with a little more than a quarter of its time runs down into "Hurry up!" and on
// into its time-out; the banner goes as the dialog comes.
TEST_F(MatchThreeWinEndToEndTest, TheHurryUpGoesWhenTheTimeOutDialogComes) {
  StartLevel();
  const float wholeTime = WholeTime(SavedField());
  if (!HasFatalFailure()) {
    ASSERT_EQ(wholeTime, 120.0f) << SavedField();
    SetTimeLeft(wholeTime / 4 + 0.1f);
  }
  if (HasFatalFailure()) {
    return;
  }
  // A fifth of the time is left 6.1 s after the press, and none 30.1 s after it; the dialog and its
  // veil have come in a second later.
  const int press = gamerun::FRAMES_PER_SECOND + 1;
  const int hurry = press + 3 + 8 * gamerun::FRAMES_PER_SECOND;
  const int dialog = press + 3 + 32 * gamerun::FRAMES_PER_SECOND;
  const std::string drive = gamerun::TO_THE_FIELD + gamerun::Click(press, winnable::CENTER_X, winnable::CENTER_Y) +
                            CaptureAt(hurry, "hurry") + CaptureAt(dialog, "out_of_time") + CloseAt(dialog + 1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  ASSERT_EQ(StoredValue("Levels lost"), "1") << "the level did not run out of time";
  const gamerun::Frame hurried = Capture("hurry");
  const gamerun::Frame timedOut = Capture("out_of_time");
  if (!hurried.rgb.empty() && !timedOut.rgb.empty()) {
    EXPECT_FALSE(gamerun::Patches(hurried, HURRY_LEFT, HURRY_BOTTOM, HURRY_RIGHT, HURRY_TOP, IsLetter).empty());
    EXPECT_TRUE(gamerun::Patches(timedOut, HURRY_LEFT, HURRY_BOTTOM, HURRY_RIGHT, HURRY_TOP, IsLetter).empty());
    const std::vector<int> panel = timedOut.AtGame(TIME_OUT_PANEL_X, TIME_OUT_PANEL_Y);
    EXPECT_TRUE(gamerun::Near(panel, gamerun::Rgb(samples::DIALOG_PANEL_COLOR), PICTURE_ROUNDING))
        << panel[0] << " " << panel[1] << " " << panel[2];
  }
}

// The dialog's "Again" rebuilds the screen for the same level; see the statistics' click above.
TEST_F(MatchThreeWinEndToEndTest, TheTimeOutDialogsAgainPlaysTheLevelAgain) {
  StartLevel();
  if (!HasFatalFailure()) {
    SetTimeLeft(1.0f);
  }
  if (HasFatalFailure()) {
    return;
  }
  int frame = 0;
  std::string drive = RunOutOfTime(frame);
  drive += gamerun::Click(frame + 1, AGAIN_X, AGAIN_Y) + gamerun::ScreenShown("blank") +
           gamerun::ScreenShown("match3") + CaptureAt(REBUILT_FRAME, "rebuilt") +
           CloseAt(2 * gamerun::FRAMES_PER_SECOND);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(StoredValue("Levels lost"), "1");
  ExpectRebuilt();
  const std::string field = SavedField();
  EXPECT_EQ(Attribute(field, "levelName"), "1") << field;
  EXPECT_FALSE(ReadCells(field).empty()) << field;
  EXPECT_EQ(Float::Parse(Attribute(field, "levelTimeCounter")), WholeTime(field)) << field;
}

}  // namespace
