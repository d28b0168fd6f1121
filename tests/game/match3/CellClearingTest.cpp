// Clearing one cell: locks before paint before the piece, with points, money, samples, effects and the few-paints reminder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchRulesFixture.h"
#include "support/FailureCapture.h"

namespace {

using matchtest::MatchRulesTest;
using matchtest::Played;

// Drives ClearCell on small grids and checks the whole outcome of a call: the cell's colour, locks
// and paint, the score and money, the rising text, the samples and the effects started. A call
// works through the protections in order and stops at a lock, so a cell may need several calls
// before it is bare. Counters such as _silverCount, _goldenCount and _allPaints are set by hand,
// because the tests paint cells directly after SetGrid. The reminder is queued and appears only
// when _hintQueue is advanced, while a cleared bomb leaves its wave waiting in _explosionWaves.
class CellClearingTest : public MatchRulesTest {
 protected:
  ~CellClearingTest() noexcept override {}

  // The kinds of the effects started, in order.
  std::vector<std::string> StartedKinds() {
    std::vector<std::string> kinds;
    for (const matchtest::StartedEffect& effect : Field().started) {
      // The plus sign marks an effect started with its flag set, which in these tests separates a
      // double lock from a single one and gold from silver.
      kinds.push_back(effect.kind + (effect.flag ? "+" : ""));
    }
    return kinds;
  }
};

// Column 1 of the field at x = 100 sits at 166 pixels: (166 * 0.25 - 100) truncated.
constexpr int PAN_OF_COLUMN_1 = -58;

TEST_F(CellClearingTest, EachCallTakesOneStepOfTheFirstProtectionThatApplies) {
  const struct {
    const char* name;
    int color;
    int locks;
    int paint;
    int colorAfter;
    int locksAfter;
    int paintAfter;
    int score;
    int money;
    std::vector<std::string> texts;
    std::vector<Played> played;
    std::vector<std::string> effects;
    float lockSum;
    float pieceSum;
  } rows[] = {
      {"plain piece", 3, 0, 0, EMPTY_CELL, 0, 0, 30, 0, {"+30"}, {}, {"hide"}, 0, 30},
      {"single lock", 3, 1, 2, 3, 0, 2, 40, 0, {"+40"}, {{"lock_destroy", PAN_OF_COLUMN_1}}, {"breaking"}, 40, 0},
      {"double lock", 3, 2, 0, 3, 1, 0, 70, 0, {"+70"}, {{"lock_destroy", PAN_OF_COLUMN_1}}, {"breaking+"}, 70, 0},
      {"golden piece", 3, 0, 2, EMPTY_CELL, 0, 1, 30, 6, {"$6!"}, {{"clear_gold", PAN_OF_COLUMN_1}},
       {"clear+", "hide"}, 0, 30},
      {"silver piece", 3, 0, 1, EMPTY_CELL, 0, 0, 30, 3, {"$3!"}, {{"clear_gold", PAN_OF_COLUMN_1}},
       {"clear", "hide"}, 0, 30},
      {"silver empty cell", EMPTY_CELL, 0, 1, EMPTY_CELL, 0, 0, 0, 3, {"$3!"}, {{"clear_gold", PAN_OF_COLUMN_1}},
       {"clear"}, 0, 0},
      {"empty cell", EMPTY_CELL, 0, 0, EMPTY_CELL, 0, 0, 0, 0, {}, {}, {}, 0, 0},
      {"hole", NO_CELL, 0, 0, NO_CELL, 0, 0, 0, 0, {}, {}, {}, 0, 0},
  };
  for (const auto& row : rows) {
    NewField();
    Field().SetGrid({"000", "000"});
    // Counts well above one keep the samples for the last silver or golden cell out of the
    // expected lists.
    Field()._silverCount = 5;
    Field()._goldenCount = 5;
    FieldCell& cell = Field().Cell(1, 1);
    cell._color = row.color;
    cell._locks = row.locks;
    cell._paint = row.paint;
    Field().ClearCell(1, 1, "clearMatch3", false);
    EXPECT_EQ(row.colorAfter, cell._color) << row.name;
    EXPECT_EQ(row.locksAfter, cell._locks) << row.name;
    EXPECT_EQ(row.paintAfter, cell._paint) << row.name;
    EXPECT_EQ(row.score, Field()._levelScore.GetRealScore()) << row.name;
    EXPECT_EQ(row.money, Field()._levelMoney.GetRealScore()) << row.name;
    EXPECT_EQ(row.texts, Field().FloatingTexts()) << row.name;
    EXPECT_EQ(row.played, TakePlayed()) << row.name;
    EXPECT_EQ(row.effects, StartedKinds()) << row.name;
    EXPECT_EQ(row.lockSum, Field()._lockScoreSum) << row.name;
    EXPECT_EQ(row.pieceSum, Field()._pieceScoreSum) << row.name;
    // A piece that goes vanishes in place within its hide time.
    EXPECT_EQ(row.colorAfter == EMPTY_CELL && row.color >= 0, Field().Piece(1, 1).IsMoving()) << row.name;
  }
}

// A born cell's piece is cut at the cell's top, so that nothing of it rises over the frame; the score or
// the money rising from a cell that the frame runs over (a born cell, a cell under a hole) is cut there
// too. The field stands at (100, 50), two rows of 44 pixels; the third column's top cell is a hole.
TEST_F(CellClearingTest, TheTextRisingFromACellUnderTheFrameIsCutAtTheCellsTop) {
  const struct {
    const char* name;
    int x, y;
    int paint;
    bool clipped;
    Rect window;
  } rows[] = {
      {"born cell of the top row", 0, 0, 0, true, Rect(100, 94, 44, 44)},
      {"born cell beside it", 1, 0, 0, true, Rect(144, 94, 44, 44)},
      {"cell below", 1, 1, 0, false, Rect()},
      {"cell under the hole", 2, 1, 0, true, Rect(188, 50, 44, 44)},
      {"silver born cell", 0, 0, 1, true, Rect(100, 94, 44, 44)},
      {"golden cell below", 1, 1, 2, false, Rect()},
      {"silver cell under the hole", 2, 1, 1, true, Rect(188, 50, 44, 44)},
  };
  for (const auto& row : rows) {
    NewField();
    // The letters make born cells in the top row. The hole at (2, 0) puts the frame directly above
    // (2, 1), though that cell is in the lower row.
    Field().SetGrid({"AB#", "000"});
    Field()._silverCount = 2;
    Field()._goldenCount = 1;
    // Ten painted cells keep the count far from zero, below which ClearCell fails an assertion,
    // and above the three at which the reminder is queued.
    Field()._allPaints = 10;
    Field().Cell(row.x, row.y)._paint = row.paint;
    Field().ClearCell(row.x, row.y, "clearMatch3", false);
    ASSERT_EQ(1u, Field().FloatingTexts().size()) << row.name;
    ObjectSmartPointer<EffectBase> text;
    for (const auto& entry : Field().added) {
      // The text may be wrapped in a ClippedEffect, so the type is tested on the unwrapped effect,
      // but the entry itself is kept because the wrapper is what the checks below examine.
      if (Field().Unclipped(entry.second).InstanceOf<FloatingTextEffect>()) {
        text = entry.second;
      }
    }
    if (row.paint == 0) {
      EXPECT_EQ((std::vector<std::string>{"+30"}), Field().FloatingTexts()) << row.name;
    }
    ASSERT_EQ(row.clipped, text.InstanceOf<ClippedEffect>()) << row.name;
    if (row.clipped) {
      const ClippedEffect& clipped = *text.DynamicCast<ClippedEffect>().operator->();
      const Rect& window = clipped.GetWindow();
      // Y grows upwards: the top row of two starts at 50 + 44 = 94 and the lower one at 50. The
      // window is the cell's own 44 x 44 square.
      EXPECT_EQ((std::vector<int>{row.window.x, row.window.y, row.window.width, row.window.height}),
                (std::vector<int>{window.x, window.y, window.width, window.height}))
          << row.name;
      EXPECT_TRUE(clipped.GetSides().edge23 && !clipped.GetSides().edge12 && !clipped.GetSides().edge34 &&
                  !clipped.GetSides().edge41)
          << row.name << ": the top side alone";
    }
  }
}

TEST_F(CellClearingTest, PaintLevelsCountTheCellsLeftAndTheLastOfEachKindHasItsOwnSample) {
  Field().SetGrid({"00", "00"});
  // Turning gold into silver does not raise this count. The 2 already covers the silver level that
  // (0, 0) will show later, so it falls to 1 and then to 0 over the two silver clearings.
  Field()._silverCount = 2;
  Field()._goldenCount = 1;
  Field()._allPaints = 10;
  Field().Cell(0, 0)._paint = 2;
  Field().Cell(1, 0)._paint = 1;
  Field().ClearCell(0, 0, "clearMatch3", false);
  EXPECT_EQ("x0", PermanentStorage::GetLocalString("goldenCount"));
  // The golden count reaches 0 here, so the sample for the last golden cell follows the usual one.
  EXPECT_EQ((std::vector<Played>{{"clear_gold", -69}, {"last_gold2", -101}}), TakePlayed());
  EXPECT_EQ(10, Field()._allPaints);  // golden became silver: the cell is still painted
  Field().ClearCell(1, 0, "clearMatch3", false);
  EXPECT_EQ("x1", PermanentStorage::GetLocalString("silverCount"));
  EXPECT_EQ((std::vector<Played>{{"clear_gold", -58}}), TakePlayed());
  EXPECT_EQ(9, Field()._allPaints);
  // The piece at (0, 0) went with the gold, so this call finds an empty cell and still takes its
  // silver.
  Field().ClearCell(0, 0, "clearMatch3", false);
  EXPECT_EQ("x0", PermanentStorage::GetLocalString("silverCount"));
  EXPECT_EQ((std::vector<Played>{{"clear_gold", -69}, {"last_gold1", -101}}), TakePlayed());
  EXPECT_EQ(8, Field()._allPaints);
  EXPECT_EQ(6 + 3 + 3, Field()._levelMoney.GetRealScore());
}

TEST_F(CellClearingTest, ClearingALastPaintWithThreeOrFewerLeftRemindsThePlayerASecondLater) {
  const struct {
    int paintsBefore;
    int hintShown;  // -1: "three_hint" undefined
    bool reminded;
  } rows[] = {{4, -1, true}, {4, 0, true}, {4, 1, false}, {5, -1, false}, {1, -1, true}};
  for (const auto& row : rows) {
    NewField();
    Field().SetGrid({"0"});
    Field()._allPaints = row.paintsBefore;
    Field().Cell(0, 0)._paint = 1;
    if (row.hintShown >= 0) {
      PermanentStorage::SetLocalBool("three_hint", row.hintShown == 1);
    }
    Field().ClearCell(0, 0, "clearMatch3", false);
    // The two updates enclose the one-second delay: nothing may have arrived at 0.95 s, and the
    // message must be there at 1.05 s.
    Field()._hintQueue.Update(0.95f);
    EXPECT_TRUE(Field().received.empty());
    Field()._hintQueue.Update(0.1f);
    EXPECT_EQ(row.reminded ? std::vector<std::string>{"three_hint"} : std::vector<std::string>{},
              Field().received)
        << row.paintsBefore << " " << row.hintShown;
  }
}

TEST_F(CellClearingTest, TheLastPaintGoingBelowNoneIsReported) {
  Field().SetGrid({"0"});
  // With no painted cells on the count, taking the level set below brings it to -1, which trips
  // the assertion.
  Field()._allPaints = 0;
  Field().Cell(0, 0)._paint = 1;
  testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { Field().ClearCell(0, 0, "clearMatch3", false); });
  EXPECT_TRUE(failure.failed);
  EXPECT_EQ("Assertion failed: _allPaints >= 0", failure.Head());
}

TEST_F(CellClearingTest, ClearingTheSelectedPieceDeselectsIt) {
  Field().SetGrid({"000"});
  Field()._selection = {Point(1, 0)};
  // Clearing a neighbour first shows that the selection is dropped for its own cell and not for
  // any clearing.
  Field().ClearCell(0, 0, "clearMatch3", false);
  EXPECT_EQ(1u, Field()._selection.size());
  Field().ClearCell(1, 0, "clearMatch3", false);
  EXPECT_TRUE(Field()._selection.empty());
}

TEST_F(CellClearingTest, AClearedBonusPieceFiresFromItsCell) {
  Field().SetGrid({"000", "000", "000"});
  Field().Cell(1, 1)._color = 16;
  Field().Cell(1, 1)._bonus = 1;
  Field().ClearCell(1, 1, "clearMatch3", false);
  EXPECT_EQ(EMPTY_CELL, Field().Cell(1, 1)._color);
  EXPECT_EQ(0, Field().Cell(1, 1)._bonus);
  // No update is run, so the wave is still waiting and the bomb's neighbours are untouched.
  ASSERT_EQ(1u, Field()._explosionWaves.size());
  EXPECT_EQ(1, Field()._explosionWaves[0].kind);
  EXPECT_EQ(1, Field()._activeBombs);
  // Pan of a bomb in column 1 of 3: -80 + 160 / 3.
  EXPECT_EQ((std::vector<Played>{{"bomb1", -27}}), TakePlayed());

  // A lightning cleared so has no colour to strike: it only sounds.
  Field().Cell(0, 0)._color = 20;
  Field().Cell(0, 0)._bonus = 5;
  Field().ClearCell(0, 0, "clearMatch3", false);
  // TakePlayed hands over what was played since the last call, so the bomb's sample does not
  // appear again here.
  EXPECT_EQ((std::vector<Played>{{"lightning", -69}}), TakePlayed());
  EXPECT_EQ(0, Field().Cell(0, 0)._bonus);
  EXPECT_TRUE(Field().splashTargets.empty());
}

TEST_F(CellClearingTest, ABonusPieceStillGrowingIsLeftAlone) {
  Field().SetGrid({"0"});
  Field().Cell(0, 0)._color = 17;
  Field().Cell(0, 0)._bonus = 2;
  // The move of 0.7 s is never advanced, so the piece is still growing when ClearCell comes; the
  // colour, the bonus and the score must all stay as they were.
  Field().Piece(0, 0).StartMove(1, 1, 1, 1, 0, 1, 0.7f, 4, 0, 0, 0);
  Field().ClearCell(0, 0, "clearMatch3", false);
  EXPECT_EQ(17, Field().Cell(0, 0)._color);
  EXPECT_TRUE(Field()._explosionWaves.empty());
  EXPECT_EQ(0, Field()._levelScore.GetRealScore());
}

TEST_F(CellClearingTest, ALightningsClearingKeepsThePieceMoveItStartedAndScoresItsKey) {
  Field().SetGrid({"0"});
  // With true as the last argument ClearCell starts no move of its own. None was started before it
  // here, so the piece stands still although its cell is now empty.
  Field().ClearCell(0, 0, "lightningClear", true);
  EXPECT_FALSE(Field().Piece(0, 0).IsMoving());
  EXPECT_EQ(EMPTY_CELL, Field().Cell(0, 0)._color);
  // The key chooses the points: 15 for "lightningClear" against 30 for "clearMatch3" on the same
  // kind of piece.
  EXPECT_EQ(15, Field()._levelScore.GetRealScore());
  EXPECT_EQ((std::vector<std::string>{"+15"}), Field().FloatingTexts());
}

TEST_F(CellClearingTest, ColumnsPanFromTheScreensLeftEdgeToItsRight) {
  Field().SetGrid({"0000000000"});
  const struct {
    int column;
    int pan;
  } rows[] = {{0, -69}, {1, -58}, {9, 29}};
  for (const auto& row : rows) {
    // The pan is a quarter of the column's centre in pixels less 100, cut towards zero. Column 0
    // at 122 gives -69.5 and so -69; column 9 at 518 gives 29.5 and so 29.
    EXPECT_EQ(row.pan, Field().GetColumnPan(row.column)) << row.column;
  }
}

}  // namespace
