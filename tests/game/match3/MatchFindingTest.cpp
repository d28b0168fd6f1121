// Finding matches: groups of runs on hand-set grids, their keys and samples, the bonus piece a big group leaves, and the unlock variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchRulesFixture.h"
#include "core/Random.h"
#include "support/FailureCapture.h"

namespace {

using matchtest::MatchRulesTest;

// Puts hand-written grids on a journalling field, runs one FindMatches pass and reads back what it
// left: emptied cells, bonus cells, points, samples, effects, hints and stored variables. A test
// sets the grid first, then any selection, locks, movement or variables, and then makes the pass,
// because SetGrid lays out the pieces those steps refer to. Score and journals belong to the field
// and add up over passes, while the unlock variables live in PermanentStorage and outlast a field.
// NewField resets both, so table rows with absolute expectations call it first.
class MatchFindingTest : public MatchRulesTest {
 protected:
  ~MatchFindingTest() noexcept override {}

  // The cells of the grid that hold no piece now, as "x,y" in column order.
  std::vector<std::string> EmptyCells() {
    std::vector<std::string> cells;
    // The outer loop runs over x, so the expected lists are sorted by column: "0,1" comes before
    // "1,0". IsCell is asked before Cell, so a position outside the grid is not read.
    for (int x = 0; x < 15; ++x) {
      for (int y = 0; y < 13; ++y) {
        if (Field().IsCell(x, y) && Field().Cell(x, y)._color == EMPTY_CELL) {
          cells.push_back(std::to_string(x) + "," + std::to_string(y));
        }
      }
    }
    return cells;
  }
  // The bonus cells as "x,y:kind".
  std::vector<std::string> BonusCells() {
    std::vector<std::string> cells;
    for (int x = 0; x < 15; ++x) {
      for (int y = 0; y < 13; ++y) {
        if (Field().IsCell(x, y) && Field().Cell(x, y)._bonus > 0) {
          // A bonus piece carries its kind twice, as _bonus and as a colour of 15 plus the kind,
          // so kind 1 has colour 16. Every test that collects bonus cells checks this pairing too.
          EXPECT_EQ(15 + Field().Cell(x, y)._bonus, Field().Cell(x, y)._color);
          cells.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::to_string(Field().Cell(x, y)._bonus));
        }
      }
    }
    return cells;
  }
};

TEST_F(MatchFindingTest, ParallelRunsInNeighbouringRowsAreTwoGroupsOfThree) {
  Field().SetGrid({"000", "111", "232"});
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_EQ((std::vector<std::string>{"match", "match"}), TakePlayedNames());
  EXPECT_EQ((std::vector<std::string>{"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}), EmptyCells());
  // Two groups of three earn 30 a piece, 180 in all. Joined into one group of six they would earn
  // 6 * 120 and leave a bonus, so the sum proves that touching rows of different colours stay
  // apart.
  EXPECT_EQ(6 * 30, Field()._levelScore.GetRealScore());
  // Each cleared piece shows its own points, not the total of its group.
  EXPECT_EQ(std::vector<std::string>(6, "+30"), Field().FloatingTexts());
  EXPECT_EQ(6, Field().Started("hide"));
  // The pass leaves the cleared cells empty, and neither they nor the remaining row "232" form a
  // run, so a second pass finds nothing.
  EXPECT_FALSE(Field().FindMatches());
}

TEST_F(MatchFindingTest, GroupsAreKeyedBySizeAndOnlyFiveOrMoreLeaveABonus) {
  // The second row of each grid alternates two colours so that it adds no run of its own. Keys
  // stop at seven: nine pieces earn 9 * 200. The piece that turns into the bonus is still paid
  // for, so five give 5 * 80 although four cells empty.
  const struct {
    std::vector<std::string> grid;
    int score;  // the group's points: its size times its key's
    int bonuses;
  } rows[] = {
      {{"0001", "1212"}, 3 * 30, 0},
      {{"0000", "1212"}, 4 * 50, 0},
      {{"00000", "12121"}, 5 * 80, 1},
      {{"000000", "121212"}, 6 * 120, 1},
      {{"0000000", "1212121"}, 7 * 200, 1},
      {{"000000000", "121212121"}, 9 * 200, 1},
  };
  for (const auto& row : rows) {
    NewField();
    Field().SetGrid(row.grid);
    EXPECT_TRUE(Field().FindMatches()) << row.grid[0];
    EXPECT_EQ(row.score, Field()._levelScore.GetRealScore()) << row.grid[0];
    EXPECT_EQ(row.bonuses, static_cast<int>(BonusCells().size())) << row.grid[0];
    EXPECT_EQ(row.bonuses, Field().Started("create")) << row.grid[0];
  }
}

TEST_F(MatchFindingTest, AnLOfFiveLeavesAFireCrackerBesideItsAverageCellWithAFirstTimeHint) {
  // (0,0) (1,0) (2,0) and (2,1) (2,2): the average cell is (1, 0), and (2, 1) is in the group.
  Field().SetGrid({"000", "120", "210"});
  // The average is taken in whole numbers: x is (0+1+2+2+2)/5 = 1 and y is (0+0+0+1+2)/5 = 0.
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_EQ((std::vector<std::string>{"2,1:1"}), BonusCells());
  // Five pieces matched but four cells empty, since the bonus takes over the fifth.
  EXPECT_EQ((std::vector<std::string>{"0,0", "1,0", "2,0", "2,2"}), EmptyCells());
  EXPECT_EQ((std::vector<std::string>{"match", "create_bonus"}), TakePlayedNames());
  EXPECT_EQ(5 * 80, Field()._levelScore.GetRealScore());
  // The bonus piece grows in its cell with the bonus look.
  EXPECT_TRUE(Field().Piece(2, 1).IsMoving());
  Field().Piece(2, 1).Draw(0, 0);
  // _bonusDrawn is filled by the animation behind the bonus prototypes, so a frame in it shows
  // that the piece has changed its look and not just its numbers.
  EXPECT_EQ(1u, _bonusDrawn.size());
  // Centre of (2, 1) on a field of three rows at (100, 50): (100 + 89 + 22, 50 + 45 + 22).
  ASSERT_EQ(1, Field().Started("create"));
  for (const matchtest::StartedEffect& effect : Field().started) {
    if (effect.kind == "create") {
      EXPECT_EQ(211.0f, effect.x);
      EXPECT_EQ(117.0f, effect.y);
    }
  }
  EXPECT_EQ(211, Field()._hintPoint.x);
  EXPECT_EQ(117, Field()._hintPoint.y);
  EXPECT_EQ(0, PermanentStorage::GetLocalInt("haveCrakerLastLevelFallIn"));
  EXPECT_FALSE(PermanentStorage::GetLocalBool("fire_cracker_hint"));
  // The default of -1 comes back because a firecracker defines its own variable and leaves the
  // black bomb's undefined.
  EXPECT_EQ(-1, PermanentStorage::GetLocalIntOrDef("haveBlackBombLastLevelDone", -1));
  // The hint is delayed: nothing has arrived after 0.6 s, and the message is there after 0.65 s.
  Field()._hintQueue.Update(0.6f);
  EXPECT_TRUE(Field().received.empty());
  Field()._hintQueue.Update(0.05f);
  EXPECT_EQ((std::vector<std::string>{"bomb_hint fire_cracker"}), Field().received);
  EXPECT_FALSE(Field()._swapMatched);
  EXPECT_TRUE(Field()._slowMotion == NULL);

  // A second firecracker of the same player shows no hint.
  Field().SetGrid({"000", "120", "210"});
  Field().FindMatches();
  Field()._hintQueue.Update(1.0f);
  // The field is the same, so the count still includes the first hint; one second would have been
  // enough for another to arrive.
  EXPECT_EQ(1u, Field().received.size());
}

TEST_F(MatchFindingTest, ACrossThroughTheSwappedCellLeavesABlackBombThere) {
  Field().SetGrid({"304", "000", "506"});
  // Of the two swapped cells, (2, 1) is an arm of the cross and (2, 2) holds a 6 outside it. The
  // bonus goes to the swapped cell in the group, not to the cross's centre (1, 1), which is also
  // its average.
  Field()._selection = {Point(2, 2), Point(2, 1)};
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_TRUE(Field()._swapMatched);
  EXPECT_EQ((std::vector<std::string>{"2,1:2"}), BonusCells());
  EXPECT_EQ((std::vector<std::string>{"0,1", "1,0", "1,1", "1,2"}), EmptyCells());
  EXPECT_EQ(5 * 80, Field()._levelScore.GetRealScore());
  EXPECT_EQ(0, PermanentStorage::GetLocalInt("haveBlackBombLastLevelDone"));
  Field()._hintQueue.Update(1.0f);
  EXPECT_EQ((std::vector<std::string>{"bomb_hint black_bomb"}), Field().received);
}

TEST_F(MatchFindingTest, TheSameCrossWithoutASwapLeavesAFireCrackerInARandomCellOfIt) {
  // The chosen cell may differ from seed to seed, so the checks cover the kind and the number of
  // cells, not the place.
  for (unsigned seed = 1; seed <= 6; ++seed) {
    NewField();
    math::SeedRandom(seed);
    Field().SetGrid({"304", "000", "506"});
    // The swap's cells lie outside the group.
    Field()._selection = {Point(0, 0), Point(0, 2)};
    EXPECT_TRUE(Field().FindMatches());
    EXPECT_FALSE(Field()._swapMatched);
    std::vector<std::string> bonuses = BonusCells();
    ASSERT_EQ(1u, bonuses.size());
    // Coordinates have one digit here, so dropping the three characters of "x,y" leaves the colon
    // and the kind.
    EXPECT_EQ(":1", bonuses[0].substr(3));
    EXPECT_EQ(4u, EmptyCells().size());
  }
}

TEST_F(MatchFindingTest, TheBonusKindFollowsSizeSwapAndTheUnlockVariables) {
  // Without a swap, six or seven pieces give kind 2 when the cracker variable is 1, and kind 1
  // when it is 0 or -1. With a swap, a black bomb variable of 0 is already enough for kind 3 at
  // six and kind 4 from seven; below that the result is kind 2. Making kind 1 or 2 raises its own
  // variable from undefined or -1 to 0 but leaves a 1 alone, and kinds 3 and 4 change neither.
  const struct {
    int n;
    bool swapped;
    int cracker;    // "haveCrakerLastLevelFallIn" before, -2: not defined
    int blackBomb;  // "haveBlackBombLastLevelDone" before, -2: not defined
    int kind;
    int crackerAfter;
    int blackBombAfter;
  } rows[] = {
      {5, false, -2, -2, 1, 0, -1},  {5, true, -2, -2, 2, -1, 0},   {5, false, 1, 1, 1, 1, 1},
      {5, true, 1, 1, 2, 1, 1},      {6, false, 0, -1, 1, 0, -1},   {6, false, 1, -1, 2, 1, 0},
      {6, true, -1, -1, 2, -1, 0},   {6, true, -1, 0, 3, -1, 0},    {6, true, 1, 1, 3, 1, 1},
      {7, true, -1, 1, 4, -1, 1},    {8, true, -1, 0, 4, -1, 0},    {7, true, 1, -2, 2, 1, 0},
      {7, false, 1, 1, 2, 1, 1},     {7, false, -1, 1, 1, 0, 1},
  };
  for (const auto& row : rows) {
    NewField();
    Field().SetGrid({std::string(static_cast<size_t>(row.n), '0')});
    if (row.swapped) {
      // (1, 0) lies in the run and (1, 1) below the single row, so the bonus must appear at "1,0".
      Field()._selection = {Point(1, 0), Point(1, 1)};
    }
    // NewField has removed both variables, so skipping the call leaves this one undefined.
    if (row.cracker != -2) {
      PermanentStorage::SetLocalInt("haveCrakerLastLevelFallIn", row.cracker);
    }
    if (row.blackBomb != -2) {
      PermanentStorage::SetLocalInt("haveBlackBombLastLevelDone", row.blackBomb);
    }
    EXPECT_TRUE(Field().FindMatches());
    std::vector<std::string> bonuses = BonusCells();
    ASSERT_EQ(1u, bonuses.size());
    const std::string where = std::to_string(row.n) + (row.swapped ? " swapped " : " ") +
                              std::to_string(row.cracker) + " " + std::to_string(row.blackBomb);
    EXPECT_EQ(std::to_string(row.kind), bonuses[0].substr(bonuses[0].size() - 1)) << where;
    if (row.swapped) {
      EXPECT_EQ("1,0", bonuses[0].substr(0, 3)) << where;
    }
    // With this default, an expected -1 stands for an undefined variable as well as for a stored
    // -1.
    EXPECT_EQ(row.crackerAfter, PermanentStorage::GetLocalIntOrDef("haveCrakerLastLevelFallIn", -1)) << where;
    EXPECT_EQ(row.blackBombAfter, PermanentStorage::GetLocalIntOrDef("haveBlackBombLastLevelDone", -1)) << where;
  }
}

TEST_F(MatchFindingTest, WithNoPaintLeftABigGroupIsClearedWholeWithoutBonusOrHint) {
  // NewField sets 20 paints. At zero the group still matches and sounds, but all six cells empty
  // because no piece is kept as a bonus.
  Field()._allPaints = 0;
  Field().SetGrid({"000000"});
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_EQ(6u, EmptyCells().size());
  EXPECT_TRUE(BonusCells().empty());
  EXPECT_EQ((std::vector<std::string>{"match"}), TakePlayedNames());
  EXPECT_EQ(0, PermanentStorage::GetLocalInt("haveCrakerLastLevelFallIn"));
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("fire_cracker_hint"));
  Field()._hintQueue.Update(1.0f);
  EXPECT_TRUE(Field().received.empty());
  EXPECT_EQ(0, Field().Started("create"));
}

TEST_F(MatchFindingTest, AGroupWithAMovingPieceWaitsForALaterPassWhileTheResultIsTrue) {
  Field().SetGrid({"000", "111", "232"});
  // One moving piece holds back its whole group: row 0 keeps all three pieces while row 1 is
  // cleared in the same pass.
  Field().Piece(1, 0).StartMove(0, 100, 0, 1, 1, 1, 0, 1, 0, 250, 0);
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_EQ((std::vector<std::string>{"match"}), TakePlayedNames());
  EXPECT_EQ((std::vector<std::string>{"0,1", "1,1", "2,1"}), EmptyCells());
  EXPECT_EQ(0, Field().Cell(0, 0)._color);

  // Alone, the waiting group still makes the pass report a find.
  Field().SetGrid({"000", "121"});
  Field().Piece(2, 0).StartMove(0, 100, 0, 1, 1, 1, 0, 1, 0, 250, 0);
  // True here means that a group exists, not that something was cleared; no sample plays and no
  // cell empties.
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_TRUE(TakePlayed().empty());
  EXPECT_TRUE(EmptyCells().empty());
}

TEST_F(MatchFindingTest, BonusPiecesEmptyCellsAndHolesBreakRuns) {
  // In the first two grids three equal pieces share a row, but the gap leaves at most two side by
  // side. The third shows that diagonal neighbours do not connect, the last that a column counts
  // as a run.
  const struct {
    std::vector<std::string> grid;
    bool found;
  } rows[] = {
      {{"0#00"}, false},
      {{"00.0"}, false},
      {{"0101", "1010"}, false},
      {{"0", "0", "0"}, true},
  };
  for (const auto& row : rows) {
    Field().SetGrid(row.grid);
    EXPECT_EQ(row.found, Field().FindMatches()) << row.grid[0];
  }
  Field().SetGrid({"0000"});
  // Colour and kind are set together to keep the 15 + kind rule. The bonus splits the four pieces
  // into one and two, both too short.
  Field().Cell(1, 0)._color = 16;
  Field().Cell(1, 0)._bonus = 1;
  EXPECT_FALSE(Field().FindMatches());
}

TEST_F(MatchFindingTest, AGroupLockedTwiceEverywhereMakesNoBonusAndOneLockLessTakesIt) {
  Field().SetGrid({"00000"});
  for (int x = 0; x < 5; ++x) {
    Field().Cell(x, 0)._locks = 2;
  }
  // A match takes one lock off each cell instead of its piece, so the colours stay and no cell is
  // free to take a bonus.
  EXPECT_TRUE(Field().FindMatches());
  EXPECT_TRUE(BonusCells().empty());
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(1, Field().Cell(x, 0)._locks);
    EXPECT_EQ(0, Field().Cell(x, 0)._color);
  }
  // Double-locked cells are paid by the "doubleLock" key, 70 each, instead of the 80 for a group
  // of five.
  EXPECT_EQ(5 * 70, Field()._levelScore.GetRealScore());

  // Several seeds show that the place does not depend on chance when a single cell qualifies.
  for (unsigned seed = 1; seed <= 4; ++seed) {
    math::SeedRandom(seed);
    Field().SetGrid({"00000"});
    for (int x = 0; x < 4; ++x) {
      Field().Cell(x, 0)._locks = 2;
    }
    Field().Cell(4, 0)._locks = 1;
    EXPECT_TRUE(Field().FindMatches());
    // The only cell with at most one lock loses it and keeps its piece, now a bonus.
    EXPECT_EQ((std::vector<std::string>{"4,0:1"}), BonusCells()) << seed;
    EXPECT_EQ(0, Field().Cell(4, 0)._locks);
  }
}

TEST_F(MatchFindingTest, OneNamedPlayerSeesEveryBigMatchInSlowMotion) {
  Field().SetGrid({"00000"});
  Field().FindMatches();
  EXPECT_TRUE(Field()._slowMotion == NULL);
  // Both passes use the same field and the same five pieces; the player is switched between them,
  // and slow motion starts in the second pass alone.
  PermanentStorage::CreatePlayer("Bramwelk47");
  PermanentStorage::SetActivePlayer("Bramwelk47");
  Field().SetGrid({"00000"});
  Field().FindMatches();
  ASSERT_TRUE(Field()._slowMotion != NULL);
}

}  // namespace
