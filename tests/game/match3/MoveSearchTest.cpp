// Possible-move search and reshuffle: the cached answer, which swaps count, the announcement, and a reshuffle that keeps every cell but its chip colour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FieldLevelFixture.h"
#include "MoveSearchFixture.h"
#include "core/Random.h"
#include "support/RecordingReceiver.h"

namespace {

using movesearchtest::MoveSearchTest;
using testsupport::RecordingReceiver;

TEST_F(MoveSearchTest, AKnownMoveIsAnsweredAtOnceWithoutTouchingTheClocksOrTheMove) {
  Field().SetCells({"012"});
  Field()._hasPossibleMove = true;
  Field()._helpClock = 5.5f;
  Field()._arrowBounceClock = 0.25f;
  EXPECT_TRUE(Field().FindPossibleMove());
  EXPECT_EQ(5.5f, Field()._helpClock);
  EXPECT_EQ(0.25f, Field()._arrowBounceClock);
  EXPECT_EQ(0, Field()._helpcoord.size());
}

TEST_F(MoveSearchTest, ASearchResetsBothClocksWhetherItFindsAMoveOrNot) {
  for (const std::vector<std::string>& grid : {std::vector<std::string>{"0100"}, std::vector<std::string>{"0123"}}) {
    Field().SetCells(grid);
    Field()._helpClock = 5.5f;
    Field()._arrowBounceClock = 0.25f;
    Field().Search();
    EXPECT_EQ(0.0f, Field()._helpClock) << grid[0];
    EXPECT_EQ(0.0f, Field()._arrowBounceClock) << grid[0];
  }
}

// Each grid has at most one swap that makes a run: the hint move must be exactly it, every time.
TEST_F(MoveSearchTest, OnlyTheRunThroughTheCellThatReceivesTheColourCounts) {
  const struct {
    const char* what;
    std::vector<std::string> grid;
    std::vector<std::string> locks;
    std::string move;
  } rows[] = {
      {"a swap into a row", {"0100"}, {}, "1,0-0,0"},
      {"equal colours never swap", {"000"}, {}, ""},
      {"a locked chip never moves", {"0100"}, {"1000"}, ""},
      {"locked chips count in a run", {"0010"}, {"1100"}, "2,0-3,0"},
      {"a vertical run through the neighbour below", {"0", "0", "1", "0"}, {}, "0,2-0,3"},
      {"a vertical run through the neighbour above", {"0", "1", "0", "0"}, {}, "0,1-0,0"},
      {"a bonus chip may be the neighbour", {"x1xx"}, {}, "1,0-0,0"},
      {"a bonus chip is never the cell", {"1x11"}, {}, ""},
      {"holes and empty cells stop a run", {"01#00", "10.00"}, {}, ""},
  };
  for (const auto& row : rows) {
    Field().SetCells(row.grid, row.locks);
    for (int seed = 1; seed <= 5; ++seed) {
      math::SeedRandom(static_cast<unsigned>(seed));
      EXPECT_EQ(row.move, Field().Search()) << row.what;
    }
  }
}

TEST_F(MoveSearchTest, MovingPiecesStillCountInARun) {
  Field().SetCells({"0100"});
  Field().Piece(2, 0).StartMove(0.0f, 0.0f, 0.0f, 10.0f, 1.0f, 1.0f, 1.0f, 5, 0.0f, 0.0f, 0.0f);
  ASSERT_TRUE(Field().Piece(2, 0).IsMoving());
  EXPECT_EQ("1,0-0,0", Field().Search());
}

TEST_F(MoveSearchTest, TheHintMoveIsDrawnAmongAllCandidatesInTheOrderFound) {
  // Three stretches cut apart by holes, each with one swap that makes a row.
  Field().SetCells({"0100#1011#2122"});
  std::set<std::string> chosen;
  for (int seed = 1; seed <= 60; ++seed) {
    math::SeedRandom(static_cast<unsigned>(seed));
    chosen.insert(Field().Search());
  }
  EXPECT_EQ((std::set<std::string>{"1,0-0,0", "6,0-5,0", "11,0-10,0"}), chosen);
  // The draw is rand() modulo the count over the list in the order found.
  math::SeedRandom(3);
  const int draw = math::RandomNumber() % 3;
  const char* const inOrder[] = {"1,0-0,0", "6,0-5,0", "11,0-10,0"};
  math::SeedRandom(3);
  EXPECT_EQ(inOrder[draw], Field().Search());
}

TEST_F(MoveSearchTest, TheAnnouncementProgramsTheReminderBlocksInputAndCountsWithoutTouchingTheField) {
  RecordingReceiver reminder("fieldReminder");
  Field().SetCells({"0123", "1230"});
  Field().ReshuffleWhenNoMoves(true, false);
  EXPECT_EQ((std::vector<std::string>{"set delay 2.2", "set message Reshufle", "report to GameField"}),
            reminder.messages);
  EXPECT_TRUE(Field()._isReshuffling);
  EXPECT_TRUE(Field()._isTimerStopped);
  EXPECT_EQ(1, Field()._reshuffleCount);
  EXPECT_EQ((std::vector<std::string>{"no_more_moves"}), TakePlayed());
  ASSERT_EQ(1u, Field()._fieldEffects.GetEffects().size());
  EXPECT_EQ(400.0f, Field()._fieldEffects.GetEffects()[0]->positionX);
  EXPECT_EQ(400.0f, Field()._fieldEffects.GetEffects()[0]->positionY);
  EXPECT_EQ(0u, Field().added.size());
  EXPECT_EQ(3, Field().Cell(3, 0)._color);
  EXPECT_FALSE(Field().Piece(3, 0).IsMoving());

  Field().ReshuffleWhenNoMoves(true, true);  // silent is not looked at
  EXPECT_EQ(2, Field()._reshuffleCount);
  EXPECT_EQ((std::vector<std::string>{"no_more_moves"}), TakePlayed());
}

// Locks, paint, born flags, bonus chips, empty cells and holes as the reshuffle must leave them.
struct Kept {
  int color;  // -2, -1 or a bonus colour; a chip is any of 0..15
  int locks;
  int paint;
  bool born;
};

std::vector<Kept> KeptOf(movesearchtest::SearchField& field) {
  std::vector<Kept> kept;
  for (int x = 0; x < field._sizeX; ++x) {
    for (int y = 0; y < field._sizeY; ++y) {
      const FieldCell& cell = field.Cell(x, y);
      kept.push_back({cell._color >= 0 && cell._color <= 15 ? 0 : cell._color, cell._locks, cell._paint, cell._born});
    }
  }
  return kept;
}

bool operator==(const Kept& a, const Kept& b) {
  return a.color == b.color && a.locks == b.locks && a.paint == b.paint && a.born == b.born;
}

// A settled field of four colours where no swap makes a run, with a lock, paint, a born row, a
// bonus chip, an empty cell and a hole.
const std::vector<std::string> NO_MOVE = {"ABCDA", "23x01", "0#.23", "12301", "30123"};

void Decorate(movesearchtest::SearchField& field) {
  field.Cell(1, 3)._locks = 2;
  field.Cell(4, 4)._locks = 1;
  field.Cell(0, 4)._paint = 2;
  field.Cell(2, 2)._paint = 1;
  field.Cell(3, 1)._paint = 1;
}

TEST_F(MoveSearchTest, TheSilentReshuffleKeepsEveryCellButItsColourAndEndsWithAMoveAndNoRun) {
  for (int seed = 1; seed <= 20; ++seed) {
    math::SeedRandom(static_cast<unsigned>(seed));
    Field().SetCells(NO_MOVE);
    Decorate(Field());
    ASSERT_EQ("", Field().Search());
    const std::vector<Kept> before = KeptOf(Field());
    Field()._hasPossibleMove = false;
    Field().ReshuffleWhenNoMoves(false, true);
    EXPECT_TRUE(before == KeptOf(Field())) << seed;
    EXPECT_TRUE(Field()._hasPossibleMove) << seed;
    EXPECT_NE("", Field().Search()) << seed;
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        const int c = Field().Cell(x, y)._color;
        if (c < 0 || c > 15) {
          continue;
        }
        EXPECT_LT(c, 4) << seed;
        EXPECT_FALSE(x + 2 < 5 && Field().Cell(x + 1, y)._color == c && Field().Cell(x + 2, y)._color == c) << seed;
        EXPECT_FALSE(y + 2 < 5 && Field().Cell(x, y + 1)._color == c && Field().Cell(x, y + 2)._color == c) << seed;
        EXPECT_FALSE(Field().Piece(x, y).IsMoving()) << seed;
      }
    }
    EXPECT_TRUE(TakePlayed().empty()) << seed;
    EXPECT_TRUE(Field().added.empty()) << seed;
  }
}

TEST_F(MoveSearchTest, AFieldWithAKnownMoveIsStillGivenNewChips) {
  Field().SetCells({"01201", "12012", "20120"});
  std::vector<ObjectSmartPointer<RifPiece>> before;  // held, so that no new piece takes an old one's place
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 3; ++y) {
      before.push_back(Field().PiecePointer(x, y));
    }
  }
  Field()._hasPossibleMove = true;
  Field().ReshuffleWhenNoMoves(false, true);
  size_t k = 0;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 3; ++y) {
      EXPECT_NE(before[k++]._object, Field().PiecePointer(x, y)._object) << x << "," << y;
    }
  }
  EXPECT_TRUE(Field()._hasPossibleMove);
}

TEST_F(MoveSearchTest, TheShownReshuffleHidesEveryNewChipAndFliesTheOldOnesInOnTheLayerUnderThePieces) {
  Field().SetCells(NO_MOVE);
  Decorate(Field());
  Field().ReshuffleWhenNoMoves(false, false);
  EXPECT_EQ((std::vector<std::string>{"resuffle"}), TakePlayed());
  int chips = 0;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      const int c = Field().Cell(x, y)._color;
      const bool isChip = c >= 0 && c <= 15;
      chips += isChip ? 1 : 0;
      EXPECT_EQ(isChip, Field().Piece(x, y).IsMoving()) << x << "," << y;
    }
  }
  // One flight per chip, and one fade in place for each chip whose old look nobody takes.
  EXPECT_LE(static_cast<size_t>(chips), Field().added.size());
  EXPECT_GE(static_cast<size_t>(2 * chips), Field().added.size());
  for (const auto& effect : Field().added) {
    EXPECT_EQ(-1, effect.first);
  }
}

TEST_F(MoveSearchTest, AReshuffleFadesShownArrowsOutAndOtherwiseRestartsTheHelpClock) {
  for (bool shown : {true, false}) {
    Field().SetCells(NO_MOVE);
    Field()._isHintShown = shown;
    Field()._helpClock = 4.0f;
    Field()._hasPossibleMove = false;
    Field().ReshuffleWhenNoMoves(false, true);
    EXPECT_EQ(shown ? -Field().ARROW_FADE_TIME : 0.0f, Field()._helpClock) << shown;
    EXPECT_EQ(shown, Field()._isHintShown) << shown;
  }
}

// Chips cut apart by holes never make a run, whatever their colours: the reshuffle gives up after
// its bound, keeps its last colouring, shows each chip changing in place, and the level announces
// no further reshuffle.
TEST_F(MoveSearchTest, AFieldThatNoColouringSolvesEndsItsReshuffleAndAnnouncesNoMore) {
  RecordingReceiver reminder("fieldReminder");
  Field().SetCells({"0##1##2"});
  Field().ReshuffleWhenNoMoves(false, false);
  EXPECT_FALSE(Field()._hasPossibleMove);
  EXPECT_TRUE(Field()._isWithoutMoves);
  for (int x : {0, 3, 6}) {
    EXPECT_LT(Field().Cell(x, 0)._color, 4);
    EXPECT_TRUE(Field().Piece(x, 0).IsMoving());
  }
  // No other chip is in reach: each is its own source, one flight in place each.
  EXPECT_EQ(3u, Field().added.size());
  EXPECT_EQ((std::vector<std::string>{"resuffle"}), TakePlayed());

  Field().ReshuffleWhenNoMoves(true, false);
  EXPECT_TRUE(reminder.messages.empty());
  EXPECT_EQ(0, Field()._reshuffleCount);
  EXPECT_FALSE(Field()._isTimerStopped);
  EXPECT_TRUE(TakePlayed().empty());
}

using MoveSearchLoadTest = fieldleveltest::FieldLevelTest;

// Two colours on three rows of three often leave no move: the load reshuffles those in silence.
TEST_F(MoveSearchLoadTest, ALoadedLevelAlwaysOffersAMoveAndHasNoRun) {
  WriteLevels({{"small", 60, {"AAA", "ada", "aaa"}}});
  WriteChipSets({"01"});
  for (int seed = 1; seed <= 30; ++seed) {
    math::SeedRandom(static_cast<unsigned>(seed));
    if (PermanentStorage::IsLocalNameDefined("ChipSets")) {
      PermanentStorage::UndefLocalName("ChipSets");
    }
    fieldleveltest::LevelField& field = Build();
    EXPECT_TRUE(field.FindPossibleMove()) << seed;
    EXPECT_FALSE(field.HasRunOfThree()) << seed;
    EXPECT_TRUE(field.PiecesMatchCells()) << seed;
  }
}

// A chip set of one colour leaves no move whatever is drawn: the load's reshuffle gives up after its
// bound instead of hanging. (A level that no colouring gives a move is refused as it is read.)
TEST_F(MoveSearchLoadTest, ALevelThatNoColouringSolvesStillLoads) {
  WriteLevels({{"one colour", 60, {"AAD", "00A"}}});
  WriteChipSets({"0"});
  fieldleveltest::LevelField& field = Build();
  EXPECT_EQ((std::vector<std::string>{"000", "##0"}), field.Grid());
  EXPECT_FALSE(field.FindPossibleMove());
}

}  // namespace
