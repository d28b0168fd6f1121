// Bonuses: the bombs' explosion waves with their reach, chains and multiple-explosion score, the lightning's strike, and finding a standing bonus.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MatchRulesFixture.h"

namespace {

using matchtest::MatchRulesTest;
using matchtest::Played;

// Checks what StartBonus sets off on a match-three field. A test lays out chips with SetGrid,
// turns one into a bonus by writing both _color and _bonus, and calls StartBonus. It then advances
// time by hand, with UpdateExplosionWaves for bombs and _hintQueue.Update for the lightning, so a
// half-grown wave or a half-done strike can be examined. Results are read from the cells, the
// score and money counters, the samples from TakePlayed and the effects the field recorded. Tests
// that start a bonus for several rows build a new field per row, because waves, scores and bomb
// counters would otherwise carry over.
class BonusWaveTest : public MatchRulesTest {
 protected:
  ~BonusWaveTest() noexcept override {}

  // Runs the waves in steps of 0.02 s until none is left; the number of steps taken.
  int RunWaves() {
    int steps = 0;
    // The cap of 1000 steps, 20 s of play, ends the loop if a wave never dies; the caller then
    // fails on its own checks instead of hanging.
    while (!Field()._explosionWaves.empty() && steps < 1000) {
      Field().UpdateExplosionWaves(0.02f);
      ++steps;
    }
    return steps;
  }
  std::set<std::pair<int, int>> EmptyCells() {
    std::set<std::pair<int, int>> cells;
    for (int x = 0; x < 15; ++x) {
      for (int y = 0; y < 13; ++y) {
        // The scan covers 15 x 13 positions whatever the size of the grid, so IsCell has to come
        // first to keep Cell from being asked about a position outside it. Holes hold NO_CELL and
        // are not counted.
        if (Field().IsCell(x, y) && Field().Cell(x, y)._color == EMPTY_CELL) {
          cells.insert(std::make_pair(x, y));
        }
      }
    }
    return cells;
  }
  // A field of 11 x 11 chips with a bomb of the kind in the middle.
  void BombInTheMiddle(int kind) {
    NewField();
    // Column x holds colour x, except column 10, which holds 0 again. A chip that survives can
    // therefore be recognised by its column, as Cell(7, 7) is by its 7.
    Field().SetGrid(std::vector<std::string>(11, "01234567890"));
    // A bonus chip has the colour 15 + kind: 16 for the fire cracker of kind 1, up to 20 for the
    // lightning of kind 5. Colour and _bonus must agree, so both are set.
    Field().Cell(5, 5)._color = 15 + kind;
    Field().Cell(5, 5)._bonus = kind;
  }
};

TEST_F(BonusWaveTest, EachBombClearsTheCellsWithinItsReach) {
  const struct {
    int kind;
    int reachSquared;  // cells with dx² + dy² up to this
    const char* key;
    int points;
  } rows[] = {{1, 1, "fireCrackerClear", 11}, {2, 5, "blackBombClear", 12}, {3, 10, "dynamitClear", 13},
              {4, 17, "nukeClear", 14}};
  for (const auto& row : rows) {
    BombInTheMiddle(row.kind);
    Field().StartBonus(5, 5, row.kind, -2);
    // A wave lives about its reach times the explosion step of 0.1 s.
    EXPECT_NEAR(std::sqrt(static_cast<float>(row.reachSquared)) * 0.1f / 0.02f, RunWaves(), 1.0f) << row.kind;
    std::set<std::pair<int, int>> expected;
    for (int dx = -5; dx <= 5; ++dx) {
      for (int dy = -5; dy <= 5; ++dy) {
        // The same squared-distance rule builds the expected set: 5, 21, 37 and 57 cells for the
        // four kinds. The bomb's own cell is among them, so the fire cracker scores 5 * 11 = 55.
        if (dx * dx + dy * dy <= row.reachSquared) {
          expected.insert(std::make_pair(5 + dx, 5 + dy));
        }
      }
    }
    EXPECT_EQ(expected, EmptyCells()) << row.kind;
    EXPECT_EQ(static_cast<int>(expected.size()) * row.points, Field()._levelScore.GetRealScore()) << row.kind;
    std::vector<Played> played = TakePlayed();
    ASSERT_FALSE(played.empty());
    // Column 5 of 11: -80 + 160 * 5 / 11.
    EXPECT_EQ((Played{"bomb" + std::to_string(row.kind), -8}), played[0]) << row.kind;
    // One sample per cleared cell except the bomb's own, whose sound is the explosion already
    // checked at the front of the list.
    EXPECT_EQ(std::vector<Played>(expected.size() - 1, Played{"item_exploid", -101}),
              std::vector<Played>(played.begin() + 1, played.end()))
        << row.kind;
  }
  // The black bomb: (2, 1) away is in reach, (2, 2) is not.
  BombInTheMiddle(2);
  Field().StartBonus(5, 5, 2, -2);
  RunWaves();
  // With a squared reach of 5, (2, 1) gives 4 + 1 = 5 and is just inside, while (2, 2) gives 8.
  EXPECT_EQ(EMPTY_CELL, Field().Cell(7, 6)._color);
  EXPECT_EQ(7, Field().Cell(7, 7)._color);
}

TEST_F(BonusWaveTest, AWaveGrowsOneCellPerExplosionStepAndStaggersTheHideTimes) {
  BombInTheMiddle(2);
  Field().StartBonus(5, 5, 2, -2);
  // The bomb's own piece vanishes after its kind's steps and the usual hide time.
  EXPECT_FLOAT_EQ(2 * 0.1f + 0.3f, Field().Cell(5, 5)._hideTime);
  // The result tells whether this step reached new cells. At 0.1 s per cell, 0.05 s adds half a
  // cell to the radius, which is still short of the neighbours at distance 1.
  EXPECT_FALSE(Field().UpdateExplosionWaves(0.05f));  // radius 0.5: nothing new
  EXPECT_TRUE(Field().UpdateExplosionWaves(0.05f));   // radius 1: the four neighbours
  EXPECT_EQ(5u, EmptyCells().size());
  // The radius at which a cell is reached is subtracted, so for kind 2 at radius 1 this is 3 steps
  // of 0.1 s plus 0.3 s, 0.6 s in all.
  EXPECT_FLOAT_EQ((2 + 2 - 1.0f) * 0.1f + 0.3f, Field().Cell(6, 5)._hideTime);
  // The diagonals lie 1.41 away, between the radii 1 and 1.5, so this step adds four cells to the
  // five already empty.
  EXPECT_TRUE(Field().UpdateExplosionWaves(0.05f));  // radius 1.5: the diagonals
  EXPECT_EQ(9u, EmptyCells().size());
  EXPECT_EQ(1u, Field()._explosionWaves.size());
  RunWaves();
  EXPECT_EQ(21u, EmptyCells().size());
}

TEST_F(BonusWaveTest, BombsBurstAtTheirCellAndTheBigOnesShakeTheFieldWhileReachedPiecesBurstToo) {
  const struct {
    int kind;
    size_t fallEffects;
  } rows[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}};
  for (const auto& row : rows) {
    BombInTheMiddle(row.kind);
    Field().StartBonus(5, 5, row.kind, -2);
    ASSERT_EQ(1u, Field()._fieldEffects.GetEffects().size()) << row.kind;
    // The centre of (5, 5) on the field of 11 rows at (100, 50).
    EXPECT_EQ(100.0f + 221 + 22, Field()._fieldEffects.GetEffects()[0]->positionX) << row.kind;
    EXPECT_EQ(50.0f + 221 + 22, Field()._fieldEffects.GetEffects()[0]->positionY) << row.kind;
    EXPECT_EQ(row.fallEffects, Field()._fallEffects.GetEffects().size()) << row.kind;
  }
  BombInTheMiddle(1);
  Field().Cell(5, 4)._locks = 1;
  Field().StartBonus(5, 5, 1, -2);
  RunWaves();
  // Three unlocked neighbours each start a chip remover; the locked one does not.
  EXPECT_EQ(1u + 3u, Field()._fieldEffects.GetEffects().size());
}

TEST_F(BonusWaveTest, HolesAndCellsOutsideAreSkippedWhileEmptyCellsInReachLosePaint) {
  // The hole at (1, 0) and the empty painted cell at (0, 1) are the bomb's neighbours. The chip at
  // (1, 1) has a squared distance of 2, beyond the reach of 1, and must keep its colour.
  Field().SetGrid({"0#", ".1"});
  Field().Cell(0, 0)._color = 16;
  Field().Cell(0, 0)._bonus = 1;
  Field().Cell(0, 1)._paint = 1;
  Field()._allPaints = 5;
  Field().StartBonus(0, 0, 1, -2);
  RunWaves();
  EXPECT_EQ(0, Field().Cell(0, 1)._paint);
  EXPECT_EQ(4, Field()._allPaints);
  EXPECT_EQ(NO_CELL, Field().Cell(1, 0)._color);
  EXPECT_EQ(1, Field().Cell(1, 1)._color);
  EXPECT_EQ(3, Field()._levelMoney.GetRealScore());
}

TEST_F(BonusWaveTest, ALockedCellInReachLosesALockAndShowsNoChipRemover) {
  Field().SetGrid({"000"});
  Field().Cell(0, 0)._color = 16;
  Field().Cell(0, 0)._bonus = 1;
  Field().Cell(1, 0)._locks = 2;
  Field().StartBonus(0, 0, 1, -2);
  RunWaves();
  // The wave lives for several steps but strikes a cell once; a second hit would take the other
  // lock as well.
  EXPECT_EQ(1, Field().Cell(1, 0)._locks);
  EXPECT_EQ(0, Field().Cell(1, 0)._color);
  // 11 points for the bomb's own cell and 70 for breaking the first of two locks. The chip beneath
  // stays and scores nothing.
  EXPECT_EQ(11 + 70, Field()._levelScore.GetRealScore());
  EXPECT_EQ(70.0f, Field()._lockScoreSum);
}

TEST_F(BonusWaveTest, BombsFiredWhileAWaveRunsScoreTheMultipleExplosionBonusAndShowBoomOnce) {
  Field().SetGrid({"00000", "00000", "00000"});
  for (int x = 1; x <= 3; ++x) {
    Field().Cell(x, 1)._color = 16;
    Field().Cell(x, 1)._bonus = 1;
  }
  Field().StartBonus(1, 1, 1, -2);
  // StartBonus counts the bomb at once, before any wave has moved.
  EXPECT_EQ(1, Field()._activeBombs);
  RunWaves();
  // The chain: (1,1) fires (2,1), which fires (3,1).
  EXPECT_EQ(3, Field()._activeBombs);
  EXPECT_EQ(3, PermanentStorage::GetLocalInt("BombCounter"));
  // The first bomb of a chain earns no extra; the second and the third bring 25 each.
  EXPECT_EQ(2 * 25, PermanentStorage::GetLocalInt("MultipleBomb"));
  ASSERT_EQ(1, Field().Started("boom"));
  for (const matchtest::StartedEffect& effect : Field().started) {
    if (effect.kind == "boom") {
      // The second bomb at (2, 1): (100 + 89 + 44, 50 + 45 + 44).
      EXPECT_EQ(233.0f, effect.x);
      EXPECT_EQ(139.0f, effect.y);
    }
  }
  EXPECT_EQ(3, Field()._bombsSinceLightning);
  // Cleared: 3 bombs' cells, and around them (0,1), (4,1) and the columns 1..3 of rows 0 and 2.
  EXPECT_EQ(2 * 25 + 11 * (3 + 2 + 6), Field()._levelScore.GetRealScore());
  EXPECT_EQ(static_cast<float>(Field()._levelScore.GetRealScore()), Field()._pieceScoreSum);
  // A frame that begins without waves ends the chain.
  Field().UpdateExplosionWaves(0.02f);
  EXPECT_EQ(0, Field()._activeBombs);
}

TEST_F(BonusWaveTest, TheBoomTextStaysWithinItsStripOfTheScreen) {
  const struct {
    int x;
    int y;
    float boomX;
    float boomY;
  } rows[] = {{0, 0, 150.0f, 470.0f}, {14, 12, 600.0f, 95.0f}};
  for (const auto& row : rows) {
    NewField();
    Field().SetGrid(std::vector<std::string>(13, "000000000000000"));
    Field().Cell(row.x, row.y)._color = 16;
    Field().Cell(row.x, row.y)._bonus = 1;
    // One bomb is made to look active already, so the next one counts as the second of a chain and
    // brings up the text without a real chain.
    Field()._activeBombs = 1;
    Field().StartBonus(row.x, row.y, 1, -2);
    ASSERT_EQ(1, Field().Started("boom"));
    // Unlimited, the text for (0, 0) would stand at x = 100 + 1 + 44 = 145 and y = 50 + 529 + 44 =
    // 623, and is brought to 150 and 470. For (14, 12), x = 761 is brought to 600, while y = 95
    // comes out unchanged.
    EXPECT_EQ(row.boomX, Field().started[0].x);
    EXPECT_EQ(row.boomY, Field().started[0].y);
  }
}

TEST_F(BonusWaveTest, ABombMatchedOnAPaintedCellTakesTwoPaintLevels) {
  Field().SetGrid({"0"});
  Field().Cell(0, 0)._color = 16;
  Field().Cell(0, 0)._bonus = 1;
  Field().Cell(0, 0)._paint = 2;
  Field()._goldenCount = 3;
  Field()._silverCount = 3;
  // Both levels go within this one call, with no wave update: the clearing turns gold into silver
  // for 6, then the bomb fired from the cell takes the silver for 3.
  Field().ClearCell(0, 0, "clearMatch3", false);
  EXPECT_EQ(0, Field().Cell(0, 0)._paint);
  EXPECT_EQ(6 + 3, Field()._levelMoney.GetRealScore());
}

TEST_F(BonusWaveTest, ALightningBecomesDueAfterEnoughBombsOnlyOnceTheBlackBombLevelIsDone) {
  const struct {
    int blackBombDone;
    int bombsBefore;
    bool due;
    int countAfter;
  } rows[] = {{1, 9, true, 0}, {1, 8, false, 9}, {0, 9, false, 10}, {-1, 15, false, 16}};
  for (const auto& row : rows) {
    NewField();
    Field().SetGrid({"0"});
    Field().Cell(0, 0)._color = 16;
    Field().Cell(0, 0)._bonus = 1;
    PermanentStorage::SetLocalInt("haveBlackBombLastLevelDone", row.blackBombDone);
    Field()._bombsSinceLightning = row.bombsBefore;
    Field().StartBonus(0, 0, 1, -2);
    // The bomb being started counts too: 9 before it makes 10, which is enough, and 8 makes 9,
    // which is not. Without the level done the count runs on past 10 and is not reset.
    EXPECT_EQ(row.due, Field()._lightningDue) << row.blackBombDone << " " << row.bombsBefore;
    EXPECT_EQ(row.countAfter, Field()._bombsSinceLightning) << row.blackBombDone << " " << row.bombsBefore;
  }
}

TEST_F(BonusWaveTest, TheLightningQueuesEachStruckCellsClearingForTheMomentTheStrikeReachesIt) {
  // Colour 2 stands at (1, 0), (0, 2) and, locked, (2, 1); the lightning at (0, 0).
  Field().SetGrid({"024", "312", "213"});
  Field().Cell(0, 0)._color = 20;
  Field().Cell(0, 0)._bonus = 5;
  Field().Cell(2, 1)._locks = 1;
  // The last argument is the colour to strike; the bombs above pass -2 there, which stands for no
  // colour.
  Field().StartBonus(0, 0, 5, 2);
  EXPECT_EQ((std::vector<Played>{{"lightning", -69}}), TakePlayed());
  EXPECT_EQ(1, PermanentStorage::GetLocalInt("firstLigthning"));
  EXPECT_EQ(0, Field().Cell(0, 0)._bonus);
  // The targets, as the field hands them over: its own cell, then column by column.
  const std::vector<std::pair<int, int>> cells = {{0, 0}, {0, 2}, {1, 0}, {2, 1}};
  ASSERT_EQ(cells.size(), Field().splashTargets.size());
  for (size_t k = 0; k < cells.size(); ++k) {
    EXPECT_EQ(100 + 44 * cells[k].first + 1 + 22, Field().splashTargets[k].GetX()) << k;
    EXPECT_EQ(50 + 44 * (2 - cells[k].second) + 1 + 22, Field().splashTargets[k].GetY()) << k;
  }
  // The strike visits them backwards, one tenth of a second apart: each message names its target's own cell.
  std::vector<std::pair<float, std::string>> arrivals;
  for (int step = 1; step <= 10; ++step) {
    const size_t before = Field().received.size();
    // Messages arrive during Update, so an arrival is known only to the 0.05 s step in which it
    // was seen. The tolerance of 0.06 s below allows for that.
    Field()._hintQueue.Update(0.05f);
    for (size_t i = before; i < Field().received.size(); ++i) {
      arrivals.push_back(std::make_pair(0.05f * static_cast<float>(step), Field().received[i]));
    }
  }
  const std::vector<std::string> expected = {"Clear cell 2,1", "Clear cell 1,0", "Clear cell 0,2", "Clear cell 0,0"};
  ASSERT_EQ(expected.size(), arrivals.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(expected[k], arrivals[k].second);
    EXPECT_NEAR(0.05f + 0.1f * static_cast<float>(k), arrivals[k].first, 0.06f) << expected[k];
  }
  // The locked cell's piece waits for its lock to break; the others vanish as the strike passes.
  EXPECT_FALSE(Field().Piece(2, 1).IsMoving());
  EXPECT_TRUE(Field().Piece(1, 0).IsMoving());
  EXPECT_EQ(3, Field().Started("remover"));
  std::vector<float> delays;
  for (const matchtest::StartedEffect& effect : Field().started) {
    delays.push_back(effect.value);
  }
  // The backward order gives (2, 1) a delay of 0, but it is locked and gets no remover. The other
  // three follow at 0.1, 0.2 and 0.3 s, and nothing else was started.
  EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f}), delays);
}

TEST_F(BonusWaveTest, ALightningWithoutAColourOnlySounds) {
  Field().SetGrid({"022"});
  Field().Cell(0, 0)._color = 20;
  Field().Cell(0, 0)._bonus = 5;
  Field().StartBonus(0, 0, 5, -2);
  EXPECT_EQ((std::vector<Played>{{"lightning", -69}}), TakePlayed());
  EXPECT_TRUE(Field().splashTargets.empty());
  EXPECT_EQ(0, PermanentStorage::GetLocalIntOrDef("firstLigthning", 0));
  // A full second is longer than the strike in the test above took, so a queued clearing would
  // have shown up by now.
  Field()._hintQueue.Update(1.0f);
  EXPECT_TRUE(Field().received.empty());
}

TEST_F(BonusWaveTest, AStandingBonusIsFoundByItsNameColumnByColumn) {
  Field().SetGrid({"0000", "0000"});
  Field().Cell(1, 1)._color = 17;
  Field().Cell(1, 1)._bonus = 2;
  Field().Cell(3, 0)._color = 17;
  Field().Cell(3, 0)._bonus = 2;
  Field().Cell(2, 0)._color = 20;
  Field().Cell(2, 0)._bonus = 5;
  Field().Cell(0, 1)._color = 16;
  Field().Cell(0, 1)._bonus = 1;
  // A piece in the middle of a move is passed over by the search, which is why the fire cracker is
  // not found although its cell holds one.
  Field().Piece(0, 1).StartMove(1, 1, 1, 1, 0, 1, 0.7f, 4, 0, 0, 0);
  const struct {
    const char* name;
    bool found;
    int x;
    int y;
  } rows[] = {{"black_bomb", true, 100 + 45 + 22, 50 + 1 + 22}, {"lighting", true, 100 + 89 + 22, 50 + 45 + 22},
              {"fire_cracker", false, 0, 0},  // still growing
              {"nuke", false, 0, 0}, {"lightning", false, 0, 0}};
  for (const auto& row : rows) {
    Point point(-1, -1);
    EXPECT_EQ(row.found, Field().FindBonusPiece(row.name, point)) << row.name;
    if (row.found) {
      EXPECT_EQ(row.x, point.x) << row.name;
      EXPECT_EQ(row.y, point.y) << row.name;
    }
  }
}

}  // namespace
