// Match-three field update: the frame's clock, the opening, the rules after a move, the landing, the timer and the level's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FieldUpdateFixture.h"
#include "core/Float.h"
#include "support/ParsedXml.h"

namespace updatetest {
namespace {

const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Three rows without a run of three.
const std::vector<std::string> QUIET = {"0103", "1212", "2121"};

TEST_F(FieldUpdateTest, OnlyTheDarkeningAfterAWinSeesALongStep) {
  Flow().SetGrid(QUIET);
  Flow()._darkeningFlare = ObjectSmartPointer<FlarePosition>(new FlarePosition(2.0f, true, 0.0f, 0.0f, 0.0f));
  Flow().Update(0.5f);
  EXPECT_FLOAT_EQ(1.5f, Flow()._darkeningFlare->_flareCounter);
  EXPECT_FLOAT_EQ(59.9f, Flow()._levelTimeCounter);
}

TEST_F(FieldUpdateTest, SlowMotionScalesTheClampedStepByItsCurve) {
  struct Row {
    float curve;    // the curve's value all along
    float elapsed;  // of a 0.4 s step on the level timer
  };
  for (const Row& row : {Row{0.5f, 0.05f}, Row{2.0f, 0.2f}, Row{-1.0f, 0.0f}}) {
    NewUpdateField();
    Flow().SetGrid(QUIET);
    Flow()._slowMotion = ObjectSmartPointer<FlarePosition>(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
    Flow()._slowMotionCurve.keys.clear();
    Flow()._slowMotionCurve.AddKey(0.0f, row.curve);
    Flow()._slowMotionCurve.AddKey(1.0f, row.curve);
    Flow()._slowMotionCurve.CalculateGradient();
    Flow().Update(0.4f);
    EXPECT_NEAR(60.0f - row.elapsed, Flow()._levelTimeCounter, 1e-5f) << row.curve;
    EXPECT_FLOAT_EQ(0.9f, Flow()._slowMotion->_flareCounter) << row.curve;
  }
  // Once its clock has run out the slow motion is dropped and time runs at its own pace again.
  for (int i = 0; i < 20 && Flow()._slowMotion != NULL; ++i) {
    Run(1);
  }
  EXPECT_TRUE(Flow()._slowMotion == NULL);
  EXPECT_EQ(60.0f, Flow()._levelTimeCounter);
  Flow().Update(0.1f);
  EXPECT_NEAR(59.9f, Flow()._levelTimeCounter, 1e-5f);
}

TEST_F(FieldUpdateTest, WhilePausedOnlyTheIdleClockOfAnOpenBubbleRuns) {
  struct Row {
    bool bubbleOpen;
    float idleTime;
  };
  for (const Row& row : {Row{false, 0.0f}, Row{true, 0.1f}}) {
    NewUpdateField();
    Flow().SetGrid(QUIET);
    Move(0, 0);
    Flow()._isGamePaused = true;
    Flow()._isBubbleOpen = row.bubbleOpen;
    Flow().Update(0.1f);
    Flow().Update(0.1f);
    EXPECT_FLOAT_EQ(2 * row.idleTime, Flow()._idleTime) << row.bubbleOpen;
    EXPECT_FLOAT_EQ(60.0f, Flow()._levelTimeCounter);
    EXPECT_TRUE(Flow().Piece(0, 0).IsMoving());
  }
}

// The help clocks run on while the arrows show, so that the arrows fade in and bounce, also while an
// open bubble pauses the game; a bubble of the field's own hints holds them until "Continue", and so
// does a pause without a bubble. The fade-out after a reshuffle ends the arrows' show once a step would
// take its clock past 0, held or not. Two steps of 0.1 s each.
TEST_F(FieldUpdateTest, TheHelpClocksRunOnWhileTheArrowsShowUnlessAHintBubbleHoldsThem) {
  struct Row {
    const char* what;
    float clock;
    bool held, paused, bubbleOpen;
    float clockAfter;
    bool arrowsAfter;
  };
  const Row rows[] = {
      {"the arrows coming up", 9.0f, false, false, false, 9.2f, true},
      {"under the first hint's bubble", 9.0f, false, true, true, 9.2f, true},
      {"held by a hint bubble", 9.0f, true, true, true, 9.0f, true},
      {"paused without a bubble", 9.0f, false, true, false, 9.0f, true},
      {"fading out", -0.15f, false, false, false, 0.05f, false},
      {"a held fade-out a step from its end", -0.05f, true, true, true, -0.05f, false},
  };
  for (const Row& row : rows) {
    NewUpdateField();
    Flow().SetGrid(QUIET);
    Flow()._hasPossibleMove = true;
    Flow()._helpClock = row.clock;
    Flow()._arrowBounceClock = 0.5f;
    Flow()._isHintShown = true;
    Flow()._isHintPaused = row.held;
    Flow()._isGamePaused = row.paused;
    Flow()._isBubbleOpen = row.bubbleOpen;
    Flow().Update(0.1f);
    Flow().Update(0.1f);
    EXPECT_NEAR(row.clockAfter, Flow()._helpClock, 1e-5f) << row.what;
    EXPECT_NEAR(0.5f + row.clockAfter - row.clock, Flow()._arrowBounceClock, 1e-5f) << row.what;
    EXPECT_EQ(row.arrowsAfter, Flow()._isHintShown) << row.what;
  }
}

TEST_F(FieldUpdateTest, TheIdleClockRestartsBelowZeroOnlyOnce) {
  Flow().SetGrid(QUIET);
  Flow()._delayIdleRestart = true;
  Flow()._hasPossibleMove = false;
  Move(3, 0);
  Flow().Update(0.1f);
  Flow().Update(0.1f);  // the move ends: the rules look for a move and restart the clock
  EXPECT_FLOAT_EQ(-0.2f, Flow()._idleTime);
  EXPECT_TRUE(Flow()._delayIdleRestart);
  Flow().Update(0.1f);
  Flow().Update(0.1f);
  EXPECT_NEAR(0.0f, Flow()._idleTime, 1e-6f);
  EXPECT_FALSE(Flow()._delayIdleRestart);
}

// The sample screen's start times: the bar rises before the field shows, so its progress is never 0
// once the update runs past the field's delay, and the level is not lost before it begins.
TEST_F(FieldUpdateTest, TheSampleOpeningRaisesTheBarBeforeTheFieldShows) {
  const std::string screen = testsupport::ReadWholeFile(DATA_FOLDER + "/screens/match3.xml");
  const size_t at = screen.find("<startTime ");
  ASSERT_NE(std::string::npos, at);
  ObjectSmartPointer<XmlElement> startTime =
      testsupport::ParseElement(screen.substr(at, screen.find("/>", at) + 2 - at));
  Flow().SetGrid(QUIET);
  Flow()._readyGoEffectStartClock = startTime->GetFloatAttribute("readyGoEffectStart");
  Flow()._fieldStartClock = startTime->GetFloatAttribute("fieldStart");
  Flow()._isLevelJustLoaded = true;
  Flow()._levelTimeCounter = 45.0f;
  Flow()._gameTimeCounter->SetProgress(0.0f);
  Flow().StartFieldAppear();
  Move(0, 0);
  std::vector<std::string> played;
  bool moved = false;  // a piece moved before the field's delay had passed
  int frames = 0;
  for (; frames < 600 && !Flow()._isFieldReady; ++frames) {
    const bool delayed = Flow()._fieldStartClock > 0.0f;
    Flow().Update(1.0f / 60.0f);
    for (const std::string& name : TakePlayedNames()) {
      played.push_back(name);
    }
    moved = moved || (delayed && !Flow().Piece(0, 0).IsMoving());
    if (!(Flow()._fieldStartClock > 0.0f)) {
      ASSERT_GT(Flow()._gameTimeCounter->GetProgress(), 0.0f) << frames;
    }
  }
  EXPECT_TRUE(Flow()._isFieldReady);
  EXPECT_FALSE(moved);
  EXPECT_EQ((std::vector<std::string>{"level_start", "timer_rising", "field_appear"}), played);
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  EXPECT_EQ(60, Flow()._levelTime);
  EXPECT_FLOAT_EQ(0.75f, Flow()._gameTimeCounter->GetProgress());
}

TEST_F(FieldUpdateTest, TheBarRisesWithTheStartEffectAndAPressShowsTheWholeTimeAtOnce) {
  Flow().SetGrid(QUIET);
  Flow()._readyGoEffectStartClock = 0.2f;
  Flow()._isLevelJustLoaded = true;
  Flow()._levelTimeCounter = 45.0f;
  Flow()._gameTimeCounter->SetProgress(0.5f);
  Run(2);
  EXPECT_EQ((std::vector<std::string>{"level_start", "timer_rising"}), TakePlayedNames());
  ASSERT_EQ(1u, Flow()._fieldEffects.GetEffects().size());
  EXPECT_EQ(400.0f, Flow()._fieldEffects.GetEffects()[0]->positionX);
  EXPECT_EQ(300.0f, Flow()._fieldEffects.GetEffects()[0]->positionY);
  EXPECT_NEAR(1.1f, Flow()._timerRiseLeft, 1e-6f);  // the rise starts in the update that starts the effect
  Run(3);
  EXPECT_NEAR(0.8f, Flow()._timerRiseLeft, 1e-6f);
  EXPECT_NEAR(0.75f / 3.0f, Flow()._gameTimeCounter->GetProgress(), 1e-6f);
  // A press ends the wait.
  Flow()._isLevelJustLoaded = false;
  Run(1);
  EXPECT_EQ(0.0f, Flow()._timerRiseLeft);
  EXPECT_NEAR((45.0f - 0.1f) / 60.0f, Flow()._gameTimeCounter->GetProgress(), 1e-6f);
}

TEST_F(FieldUpdateTest, TheRulesRunOnlyInAFrameInWhichAMoveEnded) {
  Flow().SetGrid({"0003", "1212", "2121"});
  Flow()._hasPossibleMove = true;
  Run(3);
  EXPECT_EQ(0, Flow().Cell(0, 0)._color);
  EXPECT_EQ(std::vector<std::string>(), TakePlayedNames());
  Move(3, 2);
  Run(1);  // the move ends
  EXPECT_EQ(0, Flow().Cell(0, 0)._color);
  Run(1);  // and its mover is dropped
  EXPECT_EQ(EMPTY_CELL, Flow().Cell(0, 0)._color);
  EXPECT_EQ(EMPTY_CELL, Flow().Cell(2, 0)._color);
  EXPECT_TRUE(Contains(TakePlayedNames(), "match"));
}

// A bonus kind put into a cell of the grid.
void PutBonus(UpdateField& field, int x, int y, int kind) {
  field.Cell(x, y)._color = 15 + kind;
  field.Cell(x, y)._bonus = kind;
}

TEST_F(FieldUpdateTest, ASwapIsKeptOnlyWhenAGroupHoldsASwappedCellAndABonusSwapIsNeverReturned) {
  struct Row {
    const char* name;
    std::vector<std::string> grid;  // as the swap left it
    Point first, second;             // the selected cell, then its target
    int firstBonus, secondBonus;     // bonus kinds put into the two cells
    bool matched, swappedBack, bonusSwap, kept;
    std::vector<std::string> samples;  // that must be played, in this order
  };
  const Row rows[] = {
      {"kept", {"0003", "1212", "2121"}, Point(1, 1), Point(1, 0), 0, 0, true, false, false, true, {"match", "item_success"}},
      {"returned", QUIET, Point(1, 1), Point(1, 0), 0, 0, false, true, false, false, {}},
      {"cascade elsewhere", {"0003", "1212", "2121"}, Point(3, 1), Point(3, 2), 0, 0, true, true, false, false, {"match"}},
      {"bonus selected", QUIET, Point(1, 0), Point(1, 1), 1, 0, false, false, true, false, {"bomb1"}},
      {"bonus as target", QUIET, Point(1, 1), Point(1, 0), 0, 1, false, false, true, false, {"bomb1"}},
      {"lightning and chip", QUIET, Point(1, 0), Point(1, 1), 5, 0, false, false, true, false, {"lightning"}},
      {"lightning and bomb", QUIET, Point(1, 0), Point(1, 1), 5, 1, false, false, true, false, {"bomb1", "lightning"}},
  };
  for (const Row& row : rows) {
    NewUpdateField();
    UpdateField& field = Flow();
    field.SetGrid(row.grid);
    if (row.firstBonus != 0) {
      PutBonus(field, row.first.x, row.first.y, row.firstBonus);
    }
    if (row.secondBonus != 0) {
      PutBonus(field, row.second.x, row.second.y, row.secondBonus);
    }
    field._selection = {row.first, row.second};
    field._hasPossibleMove = true;
    const UpdateField::MoveResolution resolution = field.ResolveMoves(false);
    EXPECT_EQ(row.matched, resolution.matched) << row.name;
    EXPECT_EQ(row.swappedBack, resolution.swappedBack) << row.name;
    EXPECT_EQ(row.bonusSwap, resolution.bonusSwap) << row.name;
    EXPECT_TRUE(resolution.matchesRan) << row.name;
    EXPECT_TRUE(field._selection.empty()) << row.name;
    EXPECT_FALSE(field._swapMatched) << row.name;
    std::vector<std::string> played;
    for (const std::string& name : TakePlayedNames()) {
      if (name != "item_exploid") {
        played.push_back(name);
      }
    }
    EXPECT_EQ(row.kept, Contains(played, "item_success")) << row.name;
    std::vector<std::string> wanted;
    for (const std::string& name : played) {
      if (Contains(row.samples, name)) {
        wanted.push_back(name);
      }
    }
    EXPECT_EQ(row.samples, wanted) << row.name;
  }
}

TEST_F(FieldUpdateTest, ALightningSwappedWithAChipStrikesItsColourAndWithABombNoColour) {
  struct Row {
    int otherBonus;
    size_t targets;  // the lightning's own cell and every cell of the struck colour
  };
  // The chip swapped in at (1, 1) has colour 2, which four cells of the quiet grid hold.
  for (const Row& row : {Row{0, 5}, Row{1, 0}}) {
    NewUpdateField();
    Flow().SetGrid(QUIET);
    PutBonus(Flow(), 1, 0, 5);
    if (row.otherBonus != 0) {
      PutBonus(Flow(), 1, 1, row.otherBonus);
    }
    Flow()._selection = {Point(1, 1), Point(1, 0)};
    Flow()._hasPossibleMove = true;
    Flow().ResolveMoves(false);
    EXPECT_EQ(row.targets, Flow().splashTargets.size()) << row.otherBonus;
  }
}

TEST_F(FieldUpdateTest, ASwapWaitsForBothPiecesToArrive) {
  Flow().SetGrid(QUIET);
  Flow()._selection = {Point(1, 1), Point(1, 0)};
  Flow()._hasPossibleMove = true;
  Move(1, 0);
  Flow().Piece(1, 1).StartMove(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.25f, 0, 0.0f, 0.0f, 0.0f);
  Run(2);  // the first piece has arrived, the second not
  EXPECT_EQ(2u, Flow()._selection.size());
  Run(2);
  EXPECT_TRUE(Flow()._selection.empty());
}

TEST_F(FieldUpdateTest, ADueLightningComesWhenAMoveEndsAndNothingMoves) {
  PermanentStorage::SetLocalInt("firstLigthning", 1);
  Flow().SetGrid(QUIET);
  Flow()._lightningDue = true;
  Flow()._hasPossibleMove = true;
  Move(0, 0);
  Run(2);
  int lightnings = 0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 3; ++y) {
      lightnings += Flow().Cell(x, y)._bonus == 5 && Flow().Cell(x, y)._color == 20 ? 1 : 0;
    }
  }
  EXPECT_EQ(1, lightnings);
  EXPECT_EQ(1, Flow()._lightningCount);
  EXPECT_FALSE(Flow()._lightningDue);
  EXPECT_EQ(1, Flow().Started("create"));
  EXPECT_TRUE(Contains(TakePlayedNames(), "create_bonus"));
  EXPECT_FALSE(PermanentStorage::GetLocalBool("lighting_hint"));
  Run(6);
  EXPECT_FALSE(Contains(Flow().received, "bomb_hint lighting"));
  Run(1);  // 0.65 s after the lightning came
  EXPECT_TRUE(Contains(Flow().received, "bomb_hint lighting"));
}

TEST_F(FieldUpdateTest, ALightningWithoutAFreeCellWaits) {
  Flow().SetGrid(QUIET);
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 3; ++y) {
      Flow().Cell(x, y)._locks = 1;
    }
  }
  Flow()._lightningDue = true;
  Flow()._hasPossibleMove = true;
  Move(0, 0);
  Run(2);
  EXPECT_TRUE(Flow()._lightningDue);
  EXPECT_EQ(0, Flow()._lightningCount);
}

TEST_F(FieldUpdateTest, AFastPieceBouncesOnlyWhenItLandsOnSomething) {
  struct Row {
    const char* name;
    std::vector<std::string> grid;  // one column; the piece lands in row 1
    bool fast;
    bool supportMoving;  // the piece in row 2 is still on its way
    bool bounces;
  };
  const Row rows[] = {
      {"on a still piece", {"0", "1", "2"}, true, false, true},
      {"on a hole", {"0", "1", "#"}, true, false, true},
      {"on the floor", {"0", "1"}, true, false, true},
      {"over an empty cell", {"0", "1", "."}, true, false, false},
      {"on a falling piece", {"0", "1", "2"}, true, true, false},
      {"slowly", {"0", "1", "2"}, false, false, false},
  };
  for (const Row& row : rows) {
    NewUpdateField();
    UpdateField& field = Flow();
    field.SetGrid(row.grid);
    field._hasPossibleMove = true;
    const float x = field.GetCellX(0);
    const float y = field.GetCellY(1);
    if (row.fast) {
      field.Piece(0, 1).StartMove(x, y + 44.0f, x, y, 1.0f, 1.0f, 1.0f, 1, 0.0f, 600.0f, 0.0f);
    } else {
      field.Piece(0, 1).StartMove(x, y, x, y, 1.0f, 1.0f, 0.05f, 0, 0.0f, 0.0f, 0.0f);
    }
    if (row.supportMoving) {
      field.Piece(0, 2).StartMove(x, 0.0f, x, 0.0f, 1.0f, 1.0f, 1.0f, 0, 0.0f, 0.0f, 0.0f);
    }
    Run(2);
    EXPECT_FALSE(field.Piece(0, 1).IsMoving()) << row.name;
    EXPECT_EQ(row.bounces, field.Piece(0, 1).IsBusy()) << row.name;
    EXPECT_EQ(row.bounces, Contains(TakePlayedNames(), "item_fall")) << row.name;
  }
}

TEST_F(FieldUpdateTest, TheReshuffleIsDueOnlyWhileTheLevelRunsWithNothingToRefill) {
  struct Row {
    const char* name;
    bool swappedBack, bonusSwap;
    int allPaints;
    bool hole;
    float progress;
    bool due;
  };
  const Row rows[] = {
      {"running", false, false, 20, false, 0.5f, true},
      {"swapped back", true, false, 20, false, 0.5f, false},
      {"bonus swap", false, true, 20, false, 0.5f, false},
      {"no paint left", false, false, 0, false, 0.5f, false},
      {"won", false, false, -1, false, 0.5f, false},
      {"refill pending", false, false, 20, true, 0.5f, false},
      {"time out", false, false, 20, false, 0.0f, false},
  };
  for (const Row& row : rows) {
    Flow().SetGrid(row.hole ? std::vector<std::string>{"o103", "1212", "2121"} : QUIET);
    Flow()._allPaints = row.allPaints;
    Flow()._gameTimeCounter->SetProgress(row.progress);
    UpdateField::MoveResolution resolution;
    resolution.swappedBack = row.swappedBack;
    resolution.bonusSwap = row.bonusSwap;
    EXPECT_EQ(row.due, Flow().IsReshuffleDue(resolution)) << row.name;
  }
}

TEST_F(FieldUpdateTest, TheTimerRunsOnceThePlayerHasPressedAndNotWhileTheReshuffleHoldsIt) {
  struct Row {
    bool waiting, stopped;
    int allPaints;
    float left;
  };
  for (const Row& row : {Row{false, false, 20, 59.9f}, Row{true, false, 20, 60.0f}, Row{false, true, 20, 60.0f},
                         Row{false, false, -1, 60.0f}}) {
    NewUpdateField();
    Flow().SetGrid(QUIET);
    Flow()._isLevelJustLoaded = row.waiting;
    Flow()._isTimerStopped = row.stopped;
    Flow()._allPaints = row.allPaints;
    Run(1);
    EXPECT_FLOAT_EQ(row.left, Flow()._levelTimeCounter) << row.waiting << row.stopped << row.allPaints;
    EXPECT_FLOAT_EQ(row.left / 60.0f, Flow()._gameTimeCounter->GetProgress());
  }
}

TEST_F(FieldUpdateTest, TheHurryUpComesOnceBelowAFifthOfTheTime) {
  Flow().SetGrid(QUIET);
  Flow()._levelTime = 10;
  Flow()._levelTimeCounter = 2.15f;
  Run(1);
  EXPECT_FALSE(Flow()._gameTimeCounter->IsShining());
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  Run(1);
  EXPECT_TRUE(Flow()._gameTimeCounter->IsShining());
  EXPECT_EQ((std::vector<std::string>{"FieldHurryUpScreen: template HurryUpTemplate",
                                      "FieldHurryUpScreen: create top instance"}),
            TakeScreens());
  EXPECT_TRUE(Contains(TakePlayedNames(), "time_is_out"));
  Run(3);
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  EXPECT_FALSE(Contains(TakePlayedNames(), "time_is_out"));
}

TEST_F(FieldUpdateTest, TheTimeRunsOutInTheUpdateWhoseProgressIsFirstZero) {
  Flow().SetGrid(QUIET);
  Flow()._levelTimeCounter = 0.15f;
  PermanentStorage::SetLocalInt("levelMoney", 70);
  PermanentStorage::SetLocalInt("levelScore", 700);
  Run(1);
  EXPECT_EQ(60, Flow()._levelTime);
  TakeScreens();
  TakePlayedNames();
  Run(1);
  EXPECT_EQ(0.0f, Flow()._gameTimeCounter->GetProgress());
  EXPECT_EQ((std::vector<std::string>{"Game field modal dialog: instantiate OutOfTimeDialogTemplate"}), TakeScreens());
  EXPECT_TRUE(Contains(TakePlayedNames(), "time_out"));
  EXPECT_EQ(0, PermanentStorage::GetLocalInt("levelMoney"));
  EXPECT_EQ(0, PermanentStorage::GetLocalInt("levelScore"));
  EXPECT_EQ(4, PermanentStorage::GetLocalInt("Levels lost"));
  EXPECT_EQ(0, Flow()._levelTime);
  EXPECT_FALSE(Flow()._gameTimeCounter->IsShining());
  EXPECT_TRUE(Flow()._appearWave._clock->IsFlaring());
  Run(3);
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  EXPECT_EQ(4, PermanentStorage::GetLocalInt("Levels lost"));
}

TEST_F(FieldUpdateTest, TheLastPaintOpensTheStatisticsAtOnceAndTheWinSettlesOnceTheFieldIsStill) {
  Flow().SetGrid(QUIET);
  Flow()._allPaints = 0;
  Flow()._hasPossibleMove = true;
  Flow().Piece(2, 2).StartMove(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.35f, 0, 0.0f, 0.0f, 0.0f);
  Run(1);
  EXPECT_EQ((std::vector<std::string>{"FieldHurryUpScreen: clear children list",
                                      "Statistics modal dialog: instantiate RifFieldStatisticTemplate"}),
            TakeScreens());
  EXPECT_EQ(-1, Flow()._allPaints);
  EXPECT_EQ(18, Flow()._levelMoney.GetRealScore());  // the second lap's 2 × 9
  Run(4);  // the piece moves on, then the field is still for 0.1 s only
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  EXPECT_EQ(2, PermanentStorage::GetLocalInt("LevelNumber"));
  EXPECT_EQ(60, Flow()._levelTime);
  TakePlayedNames();
  Run(1);
  EXPECT_EQ((std::vector<std::string>{"RifFieldStatistic: continue"}), TakeScreens());
  EXPECT_EQ(std::vector<std::string>{"field_hide"}, TakePlayedNames());
  EXPECT_EQ(3, PermanentStorage::GetLocalInt("LevelNumber"));
  EXPECT_EQ(0, PermanentStorage::GetLocalInt("Levels lost"));
  EXPECT_GT(PermanentStorage::GetLocalInt("Money"), 1000);
  EXPECT_EQ(0, Flow()._levelTime);
  ASSERT_TRUE(Flow()._darkeningFlare != NULL);
  EXPECT_TRUE(Flow()._appearWave._clock->IsFlaring());
  Run(5);
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  EXPECT_EQ(3, PermanentStorage::GetLocalInt("LevelNumber"));
}

// The hint pause outlasts the test, so no bubble is asked for: the chosen cell shows in the hint point.
TEST_F(FieldUpdateTest, TheFirstClearHintPointsAtAPaintedCellOfLevelOneOnceAPaintIsCleared) {
  struct Row {
    const char* name;
    int levelNumber;
    int clearHint;  // -1 undefined, else the player's bool
    int allPaints;  // of 20 at the level's start
    bool moving;
    bool points;
  };
  const Row rows[] = {
      {"first level", 1, -1, 19, false, true},
      {"second level", 2, -1, 19, false, false},
      {"already shown", 1, 1, 19, false, false},
      {"not shown yet", 1, 0, 19, false, true},
      {"no paint cleared", 1, -1, 20, false, false},
      {"pieces moving", 1, -1, 19, true, false},
  };
  for (const Row& row : rows) {
    NewUpdateField();
    PermanentStorage::SetLocalInt("LevelNumber", row.levelNumber);
    if (row.clearHint < 0) {
      if (PermanentStorage::IsLocalNameDefined("clear_hint")) {
        PermanentStorage::UndefLocalName("clear_hint");
      }
    } else {
      PermanentStorage::SetLocalBool("clear_hint", row.clearHint == 1);
    }
    Flow().SetGrid(QUIET);
    Flow().Cell(2, 1)._paint = 1;
    Flow()._allPaints = row.allPaints;
    Flow()._hintPause = 10.0f;
    Flow()._hasPossibleMove = true;
    Flow()._hintPoint = Point(-1, -1);
    if (row.moving) {
      Flow().Piece(0, 0).StartMove(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0, 0.0f, 0.0f, 0.0f);
    }
    Run(1);
    EXPECT_EQ(-1, Flow()._hintPoint.x) << row.name << ": the field has not been still for long enough";
    Run(1);
    // The cell's centre: the field's corner (100, 50), the piece's corner in it (89, 45), half a cell.
    EXPECT_EQ(row.points ? Point(211, 117) : Point(-1, -1), Flow()._hintPoint) << row.name;
  }
}

TEST_F(FieldUpdateTest, TheShownScoreAndMoneyRollUpToTheirTotals) {
  Flow().SetGrid(QUIET);
  Flow()._levelScore.Add(120);
  Flow()._levelMoney.Add(30);
  Run(50);
  EXPECT_EQ("120", Flow()._scoreText->GetValue());
  EXPECT_EQ("$30!", Flow()._moneyText->GetValue());
}

TEST_F(FieldUpdateTest, TheShimmerRunsDiagonallyOverStillPlainPieces) {
  Flow().SetGrid(QUIET);
  PutBonus(Flow(), 1, 0, 2);
  Flow()._hasPossibleMove = true;
  Run(1);  // every idle timer is due now
  EXPECT_FALSE(Flow().Piece(0, 0).IsBusy());
  Flow()._idleInterval = -0.01f;
  Run(1);  // the wave starts on the top-left cell
  EXPECT_TRUE(Flow().Piece(0, 0).IsBusy());
  EXPECT_FALSE(Flow().Piece(0, 1).IsBusy());
  EXPECT_GE(Flow().IdleInterval(), 29.9f);
  Run(2);  // 0.2 s into the wave: the second diagonal, whose top cell holds a bonus
  EXPECT_TRUE(Flow().Piece(0, 1).IsBusy());
  EXPECT_FALSE(Flow().Piece(1, 0).IsBusy());
  EXPECT_FALSE(Flow().Piece(1, 1).IsBusy());
}

// A restored level runs the update while the screen around the field is still being built: its end
// (the statistics, the hurry-up list) waits for the first frame after the restore.
TEST_F(FieldUpdateTest, ALevelRestoredWithItsLastPaintGoneEndsInTheFirstFrameAfterTheRestore) {
  Flow().SetGrid(QUIET);
  Flow()._allPaints = 0;
  Flow()._hasPossibleMove = true;
  TakeScreens();
  Flow()._isRestoring = true;
  Run(1);
  EXPECT_EQ(std::vector<std::string>(), TakeScreens());
  EXPECT_EQ(0, Flow()._allPaints);
  Flow()._isRestoring = false;
  Run(1);
  EXPECT_EQ((std::vector<std::string>{"FieldHurryUpScreen: clear children list",
                                      "Statistics modal dialog: instantiate RifFieldStatisticTemplate"}),
            TakeScreens());
}

}  // namespace
}  // namespace updatetest
