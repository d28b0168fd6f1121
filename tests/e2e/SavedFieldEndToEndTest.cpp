// End-to-end test of the match-three screen's saved field: the game quit in the middle of a level, or of a swap, starts it again where it stood.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "MatchThreeFieldPictures.h"
#include "SamplePictures.h"
#include "WinnableField.h"
#include "core/Float.h"

namespace {

using gamerun::CloseAt;
using gamerun::Attribute;
using gamerun::SwitchHintsOff;
using gamerun::TO_THE_FIELD;

class SavedFieldEndToEndTest : public gamerun::GameRunTest {
 protected:
  // The player's stored "Game field" element, as the storage file holds it.
  std::string SavedFieldText() const { return gamerun::FieldElement(Storage()); }
  // The saved cells alone: every "Line" of the saved field.
  static std::string Cells(const std::string& field) {
    const size_t begin = field.find("<Line>");
    return begin == std::string::npos ? std::string() : field.substr(begin);
  }
  static float TimeLeft(const std::string& field) { return Float::Parse(Attribute(field, "levelTimeCounter")); }
  void ExpectCleanRun() {
    EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("cannot be restored"), std::string::npos) << Log();
  }
};

// A press on a cell in the middle of the field (its fourth column and row, in game coordinates) sets
// the level's clock going; the run closes the game PLAYED_SECONDS after it.
constexpr int PRESS_X = 154 + 44 * 3 + 22, PRESS_Y = 124 + 44 * 4 + 22;
constexpr int PRESS_FRAME = 50;
constexpr float PLAYED_SECONDS = 2.0f;
// What the level clock's sum of PLAYED_SECONDS in steps of a fiftieth may lose to rounding, at a
// hundred and twenty seconds.
constexpr float CLOCK_ROUNDING = 0.001f;

TEST_F(SavedFieldEndToEndTest, AGameQuitInTheMiddleOfALevelResumesItsCellsAndTimeAtTheNextStart) {
  SeedDataFolder(false);
  // The first screen's link "Match three", a press on the field, then the game is closed.
  const std::string drive = TO_THE_FIELD + gamerun::Click(PRESS_FRAME, PRESS_X, PRESS_Y) +
                            CloseAt(PRESS_FRAME + 1 + static_cast<int>(PLAYED_SECONDS) * gamerun::FRAMES_PER_SECOND);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();
  const std::string first = SavedFieldText();
  ASSERT_NE(first, "") << "the level in progress was saved at exit";
  EXPECT_EQ(Attribute(first, "levelName"), "1");
  EXPECT_LT(TimeLeft(first), std::stof(Attribute(first, "levelTime"))) << "the press set the level's clock going";

  // The field's hint bubbles pause its clock: they are off for the next start, whose clock then runs
  // from its press to its close. It draws from another seed, so that a new level would lay other cells.
  std::string storage = Storage();
  ASSERT_TRUE(SwitchHintsOff(storage)) << storage;
  WriteStorage(storage);
  std::map<std::string, std::string> variables = Driven(drive);
  variables["QUENBOR_SEED"] = "2";
  ASSERT_EQ(RunGame(variables), 0) << Log();
  EXPECT_EQ(Log().find("cannot be restored"), std::string::npos) << Log();
  const std::string second = SavedFieldText();
  EXPECT_EQ(Attribute(second, "levelName"), "1");
  EXPECT_EQ(Attribute(second, "chips"), Attribute(first, "chips")) << "no new colours were drawn";
  EXPECT_EQ(Cells(second), Cells(first)) << "the same cells, not a new level";
  EXPECT_NEAR(TimeLeft(first) - TimeLeft(second), PLAYED_SECONDS, CLOCK_ROUNDING)
      << "the time left goes on from where it stood";
  EXPECT_GT(TimeLeft(second), 0.0f);
}

// The prepared level's known swap starts a second into the field: the drag two frames after its first
// line starts the swap, whose two chips take a fifth of a second (ten frames) to change places, and
// the button is let go a frame later. The game is closed three frames after that, chips still moving.
constexpr int SWAP_FRAME = gamerun::FRAMES_PER_SECOND;
constexpr int RELEASE_FRAME = SWAP_FRAME + 3;
constexpr int QUIT_FRAME = RELEASE_FRAME + 3;
// The grid line between the swapped cells (column 4 of the two bottom rows), in game coordinates:
// at rest it lies in the gap between two chips, in the middle of a swap a chip covers it.
const int BETWEEN_X = winnable::CellX(winnable::SWAP_COLUMN);
const int BETWEEN_Y = winnable::CellY(winnable::SWAP_ROW) + winnable::CELL / 2;

TEST_F(SavedFieldEndToEndTest, AGameQuitWithinASwapResumesTheFieldAsItWasBeforeTheSwapWithNoRunStanding) {
  // A level in progress, saved as the game closes, then made so that the known swap makes a run of three.
  SeedDataFolder(false);
  ASSERT_EQ(RunGame(Driven(TO_THE_FIELD + CloseAt(10))), 0) << Log();
  std::string storage = Storage();
  ASSERT_TRUE(SwitchHintsOff(storage)) << storage;
  ASSERT_TRUE(winnable::MakeWinnable(storage, Float::ToString(60.0f))) << storage;
  WriteStorage(storage);
  const std::string before = SavedFieldText();
  const std::string levelMoney = StoredValue("levelMoney"), money = StoredValue("Money");
  ASSERT_FALSE(gamerun::HasRunStanding(gamerun::ReadCells(before))) << before;

  ASSERT_EQ(RunGame(Driven(TO_THE_FIELD + CaptureAt(SWAP_FRAME, "before") + winnable::SwapLines(SWAP_FRAME) +
                           CaptureAt(QUIT_FRAME - 1, "swapping") + CloseAt(QUIT_FRAME))),
            0)
      << Log();
  ExpectCleanRun();
  EXPECT_NE(Capture("swapping").AtGame(BETWEEN_X, BETWEEN_Y), Capture("before").AtGame(BETWEEN_X, BETWEEN_Y))
      << "the game was closed in the middle of the swap";
  const std::string quit = SavedFieldText();
  EXPECT_EQ(Cells(quit), Cells(before)) << "the swap is saved undone";
  EXPECT_FALSE(gamerun::HasRunStanding(gamerun::ReadCells(quit))) << quit;
  EXPECT_EQ(StoredValue("levelMoney"), levelMoney);

  // The next start shows the field as it was before the swap, with the money it had: nothing standing,
  // nothing paid.
  ASSERT_EQ(RunGame(Driven(TO_THE_FIELD + CloseAt(10))), 0) << Log();
  ExpectCleanRun();
  const std::string resumed = SavedFieldText();
  EXPECT_EQ(Cells(resumed), Cells(before));
  EXPECT_FALSE(gamerun::HasRunStanding(gamerun::ReadCells(resumed))) << resumed;
  EXPECT_EQ(StoredValue("levelMoney"), levelMoney);
  EXPECT_EQ(StoredValue("Money"), money);
}

// The sample's first level: 8 x 8 cells of 44 pixels from game (154, 124). Its frame and the
// ornaments on it (the capsule above, the bars beside) lie in a band this wide around the cells; the
// field has come in, and its chips have fallen into place, by FIELD_SHOWN.
constexpr int FIELD_LEFT = 154, FIELD_BOTTOM = 124, FIELD_SIZE = 8 * 44, FRAME_BAND = 60;
constexpr int FIELD_SHOWN = 5 * gamerun::FRAMES_PER_SECOND;

// The window rows of the field's top edge and bottom edge.
constexpr int FIELD_TOP_ROW = gamerun::WindowRow(FIELD_BOTTOM + FIELD_SIZE),
              FIELD_BOTTOM_ROW = gamerun::WindowRow(FIELD_BOTTOM);

// The rows of the band beside and below the cells (window rows) that two frames show differently.
// The ornament above the field is left out: which picture it shows, and whether mirrored, is drawn at
// random each time the ornaments are laid (OrnamentAboveTheField tells that it is there).
std::vector<int> FrameBandDifferences(const gamerun::Frame& one, const gamerun::Frame& other) {
  std::vector<int> rows;
  for (int y = FIELD_TOP_ROW; y <= FIELD_BOTTOM_ROW + FRAME_BAND; ++y) {
    for (int x = FIELD_LEFT - FRAME_BAND; x < FIELD_LEFT + FIELD_SIZE + FRAME_BAND; ++x) {
      const bool inside = x >= FIELD_LEFT && x < FIELD_LEFT + FIELD_SIZE && y > FIELD_TOP_ROW && y <= FIELD_BOTTOM_ROW;
      if (!inside && one.At(x, y) != other.At(x, y)) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// The pixels of the band above the field that are warmer than the water behind them (more red than
// blue): the ornament's, since water and sky are blue.
int OrnamentAboveTheField(const gamerun::Frame& frame) {
  int warm = 0;
  for (int y = FIELD_TOP_ROW - FRAME_BAND; y < FIELD_TOP_ROW; ++y) {
    for (int x = FIELD_LEFT; x < FIELD_LEFT + FIELD_SIZE; ++x) {
      const std::vector<int> pixel = frame.At(x, y);
      warm += pixel[0] > pixel[2] ? 1 : 0;
    }
  }
  return warm;
}

TEST_F(SavedFieldEndToEndTest, TheFirstLevelHasTheSameFrameForANewPlayerAndOnceResumed) {
  // A player who never played, without the hint bubbles, which could stand over the frame: the first
  // start makes him.
  SeedDataFolder(false);
  ASSERT_EQ(RunGame(Driven(gamerun::TO_THE_MAIN_MENU + CloseAt(5))), 0) << Log();
  std::string storage = Storage();
  ASSERT_TRUE(SwitchHintsOff(storage)) << storage;
  WriteStorage(storage);
  ASSERT_EQ(gamerun::FieldElement(Storage()), "") << "the player has no saved field yet";
  const std::string drive = TO_THE_FIELD + CaptureAt(FIELD_SHOWN, "fresh") + CloseAt(FIELD_SHOWN + 1);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  ExpectCleanRun();
  ASSERT_EQ(Attribute(SavedFieldText(), "levelName"), "1") << "the first level was left in progress";

  // The next start reads the level back.
  ASSERT_EQ(RunGame(Driven(TO_THE_FIELD + CaptureAt(FIELD_SHOWN, "resumed") + CloseAt(FIELD_SHOWN + 1))),
            0)
      << Log();
  ExpectCleanRun();
  const gamerun::Frame fresh = Capture("fresh"), resumed = Capture("resumed");
  EXPECT_EQ(FrameBandDifferences(fresh, resumed), std::vector<int>())
      << "the frame around the field differs between the first start of the level and its resumption";
  // The capsule is some 60 x 20 pixels; without ornaments the band holds water alone.
  EXPECT_GT(OrnamentAboveTheField(fresh), 500);
  EXPECT_GT(OrnamentAboveTheField(resumed), 500);
}

// Level 2 for a new player with the field's hints on who has seen the swap's hint: its golden cells ask
// for the "double" bubble four seconds into the level, and the "timer" hint waits half a second behind it.
std::string PlayerOnLevelTwoWithHints() {
  std::string storage = testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/Storage.xml");
  gamerun::AddPlayer(storage, "Player");
  gamerun::SetStoredVariable(storage, "Player", "LevelNumber", "int", "2");
  gamerun::SetStoredVariable(storage, "Player", "first_hint", "bool", "true");
  gamerun::SetStoredXml(storage, "Player", "Game field", "<Field><level name=\"2\"/></Field>");
  return storage;
}

// The field's hint bubble on show in a saved field ("" for none) and its waiting hints, each as
// "message delay".
std::string SavedHints(const std::string& field) {
  std::string hints;
  gamerun::WithElementOf(field, [&hints](WeakObjectSmartPointer<XmlElement> read) {
    WeakObjectSmartPointer<XmlElement> bubble = read->GetFirstChildElement("hints");
    hints = bubble != NULL ? "bubble " + bubble->GetStringAttribute("message") : std::string("no bubble");
    for (WeakObjectSmartPointer<XmlElement> waiting = read->GetFirstChildElement("waitingHint"); waiting != NULL;
         waiting = waiting->GetNextElement("waitingHint")) {
      hints += "; " + waiting->GetStringAttribute("message") + " " + waiting->GetStringAttribute("delay");
    }
  });
  return hints;
}

// The second level's "double" bubble opens 200 frames after the level's first, 4 s into it, and holds
// the field with the "timer" hint 0.48 s behind it. A click beside the bubble, once it may close, lets
// the field go on: the timer hint comes 24 frames later, finds the pause after a bubble still running
// and waits a whole pause again, so that its bubble opens 75 frames after the click.
constexpr int DOUBLE_BUBBLE_STANDS = 260;
constexpr int BESIDE_BUBBLE_X = 60, BESIDE_BUBBLE_Y = 40;
constexpr int TIMER_BUBBLE_AFTER_CLICK = 75;

TEST_F(SavedFieldEndToEndTest, AHintWaitingBehindAStandingBubbleShowsAfterAResumeAsInOneSitting) {
  SeedDataFolder(false);
  const std::string toField = gamerun::TO_THE_MAIN_MENU + gamerun::FromTheMainMenuToTheField(1);
  // The game closed the frame before the timer bubble, and in the frame it opens: its hint's stored
  // wait, and the bubble.
  const auto closedAfterClick = [&](const std::string& storage, int click, int frames) {
    WriteStorage(storage);
    EXPECT_EQ(RunGame(Driven(toField + gamerun::Click(click, BESIDE_BUBBLE_X, BESIDE_BUBBLE_Y) +
                             CloseAt(click + 1 + frames))),
              0)
        << Log();
    ExpectCleanRun();
    return SavedHints(SavedFieldText()) + (StoredValue("timer_hint") == "true" ? "; timer shown" : "");
  };

  // One sitting: the double bubble stands, is clicked away, and the timer bubble follows.
  const std::string fresh = PlayerOnLevelTwoWithHints();
  const int click = DOUBLE_BUBBLE_STANDS + gamerun::FRAMES_PER_SECOND;
  const std::string before = closedAfterClick(fresh, click, TIMER_BUBBLE_AFTER_CLICK - 1);
  EXPECT_EQ(before, "no bubble; timer_hint 3.874302e-007/0x34D00000");
  EXPECT_EQ(closedAfterClick(fresh, click, TIMER_BUBBLE_AFTER_CLICK), "bubble timer; timer shown");

  // The game quit while the double bubble stands keeps the timer hint behind it.
  WriteStorage(fresh);
  ASSERT_EQ(RunGame(Driven(toField + CloseAt(DOUBLE_BUBBLE_STANDS))), 0) << Log();
  const std::string left = Storage();
  ASSERT_EQ(SavedHints(gamerun::FieldElement(left)), "bubble double; timer_hint 4.800038e-001/0x3EF5C30F");

  // Resumed, the bubble stands again from the field's first frames; clicked away, the timer hint waits
  // exactly as long as in one sitting.
  const int resumedClick = 2 * gamerun::FRAMES_PER_SECOND;
  EXPECT_EQ(closedAfterClick(left, resumedClick, TIMER_BUBBLE_AFTER_CLICK - 1), before);
  EXPECT_EQ(closedAfterClick(left, resumedClick, TIMER_BUBBLE_AFTER_CLICK), "bubble timer; timer shown");
}

// Level 3 for a player with the field's hints on who has seen the swap's and the double lock's hints:
// its "eye" bubble opens four and a half seconds into the level, 225 frames after the level's first, and
// stands from 25 frames later on.
std::string PlayerOnLevelThreeWithHints() {
  std::string storage = testsupport::ReadWholeFile(gamerun::DATA_FOLDER + "/Storage.xml");
  gamerun::AddPlayer(storage, "Player");
  gamerun::SetStoredVariable(storage, "Player", "LevelNumber", "int", "3");
  gamerun::SetStoredVariable(storage, "Player", "first_hint", "bool", "true");
  gamerun::SetStoredVariable(storage, "Player", "double_lock_hint", "bool", "true");
  gamerun::SetStoredXml(storage, "Player", "Game field", "<Field><level name=\"3\"/></Field>");
  return storage;
}
constexpr int EYE_BUBBLE_STANDS = 310;
// The frame of the screen before the bubble; and how far from its point the arrow's tip reaches as it swings.
constexpr int BEFORE_THE_BUBBLE = 100;
constexpr int ARROW_REACH = 12;

// The pixels of the hint arrow's own colour within reach of the point.
int ArrowPixelsNear(const gamerun::Frame& frame, int x, int y) {
  const std::vector<int> arrow = gamerun::Rgb(samples::HINT_ARROW_COLOR);
  int pixels = 0;
  for (int dy = -ARROW_REACH; dy <= ARROW_REACH; ++dy) {
    for (int dx = -ARROW_REACH; dx <= ARROW_REACH; ++dx) {
      pixels += frame.AtGame(x + dx, y + dy) == arrow ? 1 : 0;
    }
  }
  return pixels;
}

// The point of the bubble's arrow, which the save keeps with the bubble, shows the eye's pupil in the
// screen's corner, and the arrow reaches it while the bubble stands.
TEST_F(SavedFieldEndToEndTest, TheThirdLevelsEyeHintPointsAtTheEyeInTheScreensCorner) {
  SeedDataFolder(false);
  WriteStorage(PlayerOnLevelThreeWithHints());
  const std::string toField = gamerun::TO_THE_MAIN_MENU + gamerun::FromTheMainMenuToTheField(1);
  ASSERT_EQ(RunGame(Driven(toField + CaptureAt(BEFORE_THE_BUBBLE, "before") + CaptureAt(EYE_BUBBLE_STANDS - 1, "bubble") +
                           CloseAt(EYE_BUBBLE_STANDS))),
            0)
      << Log();
  ExpectCleanRun();
  int x = 0, y = 0;
  std::string message;
  gamerun::WithElementOf(SavedFieldText(), [&](WeakObjectSmartPointer<XmlElement> read) {
    WeakObjectSmartPointer<XmlElement> bubble = read->GetFirstChildElement("hints");
    if (bubble != NULL) {
      message = bubble->GetStringAttribute("message");
      x = bubble->GetIntAttribute("x");
      y = bubble->GetIntAttribute("y");
    }
  });
  ASSERT_EQ(message, "eye");
  const gamerun::Frame before = Capture("before");
  const gamerun::Frame bubble = Capture("bubble");
  ASSERT_FALSE(before.rgb.empty() || bubble.rgb.empty());
  EXPECT_TRUE(gamerun::Near(before.AtGame(x, y), gamerun::Rgb(samples::FIELD_EYE_PUPIL_COLOR), 2))
      << "the eye's pupil at the arrow's point " << x << ", " << y;
  EXPECT_GT(ArrowPixelsNear(bubble, x, y), 0) << "the arrow reaches its point";
}

}  // namespace
