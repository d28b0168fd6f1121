// End-to-end run of the level timer as a player meets it: the first level won with half its time left slows the timer, and the second level, after one swap and no other move, hurries and runs out at the slowed timer's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "MatchThreeTimerPictures.h"
#include "SamplePictures.h"
#include "WinnableField.h"
#include "core/Float.h"

namespace {

using gamerun::CloseAt;
using gamerun::Attribute;

// The frame at which a first opening of a level is left: its chips have fallen into place by then.
constexpr int FIELD_LAID = 180;
// The frame of a saved level's section at which its swap starts: the saved field stands from the
// first frame, and a second passes first.
constexpr int SWAP_START = gamerun::FRAMES_PER_SECOND;
// The results of the won level offer to go on by frame 540 of its section.
constexpr int RESULTS_DONE = 600;
// The frame of the next level's section at which it is left: its timer bar has risen, so the level is
// kept in progress, its timer still waiting for the first press.
constexpr int NEXT_LEVEL_RISEN = 3 * gamerun::FRAMES_PER_SECOND;

// The second level's seconds, and the timer's speed once the first level was won with half its time
// left: "Time Multiplier" -1 makes the timer count 0.9 s of level time per second.
constexpr float SECOND_LEVEL_TIME = 110.0f;
constexpr float SLOWED_SPEED = 0.9f;
// The share of the level time below which the hurry-up shows.
constexpr float HURRY_UP_SHARE = 0.2f;
// Frames from the press to the first frame in which the level time has run below a given amount left:
// the timer counts from the frame of the press on. The game sums its float counter frame by frame, so
// the frame it reaches may stray from this reckoning by a frame or two: the captures stand MARGIN frames
// before and after it.
constexpr int MARGIN = 5;
int FramesUntilLeft(float secondsLeft) {
  const float perFrame = SLOWED_SPEED / static_cast<float>(gamerun::FRAMES_PER_SECOND);
  return static_cast<int>((SECOND_LEVEL_TIME - secondsLeft) / perFrame) + 1;
}

// The time-out dialog's panel, left of its text, and the hurry-up's line over the field, in game
// coordinates.
using gamerun::match3::TIME_OUT_PANEL_X;
using gamerun::match3::TIME_OUT_PANEL_Y;
using gamerun::match3::HURRY_BOTTOM;
using gamerun::match3::HURRY_LEFT;
using gamerun::match3::HURRY_RIGHT;
using gamerun::match3::HURRY_TOP;
// The timer's bar on screen: 24 pixels wide from game (760, 74) upward.
constexpr int BAR_LEFT = 760, BAR_BOTTOM = 74;
constexpr int PICTURE_ROUNDING = 2;

bool IsLetter(const std::vector<int>& pixel) { return pixel[0] >= 250 && pixel[1] >= 250 && pixel[2] >= 250; }

class LevelTimerEndToEndTest : public gamerun::GameRunTest {
 protected:
  std::string SavedField() { return gamerun::FieldElement(Storage()); }
  void RunAndExpectClean(const std::string& drive) {
    ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
    ASSERT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    ASSERT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  }

  // A new player's first level opened and left, then won with one known swap with half its time left,
  // and the results clicked through to the second level, which is left once its bar has risen. The
  // hint bubbles are off for the player: an open one pauses the field.
  void WinTheFirstLevel() {
    SeedDataFolder(false);
    RunAndExpectClean(gamerun::TO_THE_FIELD_THROUGH_THE_MAIN_MENU + CloseAt(FIELD_LAID));
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::SwitchHintsOff(storage)) << storage;
    ASSERT_TRUE(winnable::MakeWinnable(storage, Float::ToString(60.0f))) << storage;
    WriteStorage(storage);
    RunAndExpectClean(gamerun::TO_THE_FIELD_THROUGH_THE_MAIN_MENU + winnable::SwapLines(SWAP_START) +
                      gamerun::Click(RESULTS_DONE, gamerun::match3::RESULTS_ON_X, gamerun::match3::RESULTS_ON_Y) +
                      gamerun::ScreenShown("blank") + gamerun::ScreenShown("match3") + CloseAt(NEXT_LEVEL_RISEN));
  }
};

TEST_F(LevelTimerEndToEndTest, OneSwapThenWaitingRunsTheSecondLevelOutAtTheSlowedTimersEnd) {
  WinTheFirstLevel();
  if (HasFatalFailure()) {
    return;
  }
  // Half the time left on a level below 21 lowers "Time Multiplier" by one; the second level waits, in
  // progress, with its whole time for the first press.
  ASSERT_EQ(StoredValue("LevelNumber"), "2") << Storage();
  ASSERT_FALSE(StoredValue("Time Multiplier").empty()) << Storage();
  ASSERT_EQ(Float::Parse(StoredValue("Time Multiplier")), -1.0f);
  const std::string waiting = SavedField();
  ASSERT_EQ(Attribute(waiting, "levelName"), "2") << waiting;
  ASSERT_EQ(static_cast<float>(std::stoi(Attribute(waiting, "levelTime"))), SECOND_LEVEL_TIME) << waiting;
  ASSERT_EQ(Float::Parse(Attribute(waiting, "levelTimeCounter")), SECOND_LEVEL_TIME) << waiting;

  // One swap a second in (its press starts the timer), then nothing but waiting.
  const int press = SWAP_START + 1;
  const int hurry = press + FramesUntilLeft(SECOND_LEVEL_TIME * HURRY_UP_SHARE);
  const int out = press + FramesUntilLeft(0.0f);
  const int dialog = out + gamerun::FRAMES_PER_SECOND;
  const std::string drive = gamerun::TO_THE_FIELD_THROUGH_THE_MAIN_MENU + winnable::SwapLines(SWAP_START) +
                            CaptureAt(hurry - MARGIN, "before_hurry") + CaptureAt(hurry + MARGIN, "hurry") +
                            CaptureAt(out - MARGIN, "before_out") + CaptureAt(dialog, "out") + CloseAt(dialog + 1);
  RunAndExpectClean(drive);

  // The level was lost once, and is to be played again; the loss lowered the multiplier once more.
  EXPECT_EQ(StoredValue("Levels lost"), "1");
  EXPECT_EQ(Float::Parse(StoredValue("Time Multiplier")), -2.0f);
  EXPECT_EQ(gamerun::SavedLevelName(SavedField()), "2") << SavedField();

  const gamerun::Frame beforeHurry = Capture("before_hurry");
  const gamerun::Frame hurried = Capture("hurry");
  const gamerun::Frame beforeOut = Capture("before_out");
  const gamerun::Frame timedOut = Capture("out");
  if (beforeHurry.rgb.empty() || hurried.rgb.empty() || beforeOut.rgb.empty() || timedOut.rgb.empty()) {
    return;
  }
  // "Hurry up!" comes when a fifth of the level time is left, and the bar still shows the time left
  // then, well above the last rows that it keeps while it fades.
  EXPECT_TRUE(gamerun::Patches(beforeHurry, HURRY_LEFT, HURRY_BOTTOM, HURRY_RIGHT, HURRY_TOP, IsLetter).empty());
  EXPECT_FALSE(gamerun::Patches(hurried, HURRY_LEFT, HURRY_BOTTOM, HURRY_RIGHT, HURRY_TOP, IsLetter).empty());
  const std::vector<int> bar = beforeHurry.AtGame(BAR_LEFT + 1, BAR_BOTTOM + 20);
  EXPECT_TRUE(gamerun::Near(bar, gamerun::Rgb(samples::TIMER_BAR_COLOR), PICTURE_ROUNDING))
      << bar[0] << " " << bar[1] << " " << bar[2];
  // The dialog "Time is out" comes only when the time has run out.
  const std::vector<int> notYet = beforeOut.AtGame(TIME_OUT_PANEL_X, TIME_OUT_PANEL_Y);
  EXPECT_FALSE(gamerun::Near(notYet, gamerun::Rgb(samples::DIALOG_PANEL_COLOR), PICTURE_ROUNDING));
  const std::vector<int> panel = timedOut.AtGame(TIME_OUT_PANEL_X, TIME_OUT_PANEL_Y);
  EXPECT_TRUE(gamerun::Near(panel, gamerun::Rgb(samples::DIALOG_PANEL_COLOR), PICTURE_ROUNDING))
      << panel[0] << " " << panel[1] << " " << panel[2];
}

}  // namespace
