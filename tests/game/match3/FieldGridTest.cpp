// The field's grid: cell positions, reachability from born cells, fall states, swaps, piece animations by kind and the appear wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/Random.h"
#include "support/FailureCapture.h"

namespace {

using fieldtest::FieldTest;

class FieldGridTest : public FieldTest {};

TEST_F(FieldGridTest, PiecesSitOnePixelInsideTheirCellsWithRowZeroOnTop) {
  Field().SetGrid(std::vector<std::string>(13, "111"));
  EXPECT_EQ(529.0f, Field().GetCellY(0));
  EXPECT_EQ(1.0f, Field().GetCellY(12));
  EXPECT_EQ(1.0f, Field().GetCellX(0));
  EXPECT_EQ(89.0f, Field().GetCellX(2));
}

TEST_F(FieldGridTest, ACellIsInsideTheLevelAndNotAHole) {
  Field().SetGrid({"1#.", "o1#"});
  const struct {
    int x;
    int y;
    bool cell;
  } rows[] = {{0, 0, true}, {1, 0, false}, {2, 0, true}, {0, 1, true}, {2, 1, false},
              {-1, 0, false}, {3, 0, false}, {0, -1, false}, {0, 2, false}};
  for (const auto& row : rows) {
    EXPECT_EQ(row.cell, Field().IsCell(row.x, row.y)) << row.x << "," << row.y;
  }
}

TEST_F(FieldGridTest, ReachingABornCellGoesUpThroughLockFreeCellsOnly) {
  Field().SetGrid({
      "#o#o#",
      "#1#11",
      "#1#11",
      "11111",
  });
  Field().Cell(1, 1)._locks = 1;
  const struct {
    int x;
    int y;
    bool locked;  // the result with (1, 1) locked
    bool free;    // and with it free
  } rows[] = {
      {1, 0, true, true},    // born
      {1, 1, true, true},    // its own lock does not matter
      {1, 2, false, true},   // under the lock, with holes beside it
      {0, 3, false, true},   // only through the cell under the lock
      {2, 3, true, true},    // through the right-hand column
      {3, 2, true, true},
      {0, 0, false, false},  // a hole in the top row
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.locked, Field().IsReachableFromBorn(row.x, row.y)) << row.x << "," << row.y;
  }
  Field().Cell(1, 1)._locks = 0;
  for (const auto& row : rows) {
    EXPECT_EQ(row.free, Field().IsReachableFromBorn(row.x, row.y)) << row.x << "," << row.y << " unlocked";
  }
}

TEST_F(FieldGridTest, AnEmptyCellIsRefillableOnlyWhenABornCellReachesIt) {
  const struct {
    std::vector<std::string> grid;
    int lockedX;
    int lockedY;
    bool refillable;
  } rows[] = {
      {{"A", "1", "."}, 0, 1, false},  // the lock is in the way
      {{"A", "1", "."}, -1, 0, true},
      {{"A1", "11", "1."}, 0, 1, true},  // round the lock
      {{"1", "1", "1"}, -1, 0, false},   // nothing empty
      {{"o", "1", "1"}, 0, 1, true},     // the born cell itself is empty
      {{"1", "#", "."}, -1, 0, false},   // no born cell
  };
  for (const auto& row : rows) {
    Field().SetGrid(row.grid);
    if (row.lockedX >= 0) {
      Field().Cell(row.lockedX, row.lockedY)._locks = 2;
    }
    EXPECT_EQ(row.refillable, Field().HasRefillableEmptyCell()) << row.grid[0] << "/" << row.grid[1];
  }
}

TEST_F(FieldGridTest, FallStatesSortBlockedPiecesRestingPiecesAndEmptyCells) {
  Field().SetGrid({
      "o.#o",
      "1.11",
  });
  Field().Cell(3, 1)._locks = 1;
  // A chip that still falls, an empty born cell and an empty cell whose old pieces still move.
  Field().Piece(2, 1).StartMove(0, 100, 0, 1, 1, 1, 0, 1, 0, 250, 0);
  Field().Piece(3, 0).StartMove(0, 100, 0, 50, 1, 1, 0, 1, 0, 250, 0);
  Field().Piece(1, 1).StartMove(0, 100, 0, 1, 1, 1, 0, 1, 0, 250, 0);
  const struct {
    int x;
    int y;
    int state;
  } rows[] = {
      {-1, 0, -4}, {4, 1, -4}, {0, 2, -4},  // outside
      {2, 0, -4},                           // a hole
      {3, 1, -4},                           // locked
      {0, 1, -3},                           // a chip at rest
      {2, 1, -4},                           // a chip that falls
      {0, 0, -5},                           // an empty born cell at rest
      {3, 0, -4},                           // an empty born cell whose piece still falls
      {1, 0, -1},                           // an empty cell without a move
      {1, 1, -4},                           // an empty cell with a move
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.state, Field().GetFallState(row.x, row.y)) << row.x << "," << row.y;
  }
}

TEST_F(FieldGridTest, ASwapMovesThePieceWithItsColourBonusAndTimersAndLeavesThePlace) {
  Field().SetGrid({"o2", "1."});
  FieldCell& golden = Field().Cell(0, 0);
  golden._color = 18;
  golden._bonus = 3;
  golden._paint = 2;
  golden._hideTime = 0.5f;
  golden._idleTimer = -1.0f;
  golden._fallSpeed = 600.0f;
  ObjectSmartPointer<RifPiece> bonusPiece = Field().PiecePointer(0, 0);
  ObjectSmartPointer<RifPiece> chipPiece = Field().PiecePointer(1, 0);
  Field().Cell(1, 0)._idleTimer = 3.0f;

  Field().SwapCells(0, 0, 1, 0);
  const FieldCell& left = Field().Cell(0, 0);
  const FieldCell& right = Field().Cell(1, 0);
  EXPECT_EQ(2, left._color);
  EXPECT_EQ(0, left._bonus);
  EXPECT_EQ(0.3f, left._hideTime);
  EXPECT_EQ(3.0f, left._idleTimer);
  EXPECT_EQ(chipPiece._object, Field().PiecePointer(0, 0)._object);
  EXPECT_EQ(18, right._color);
  EXPECT_EQ(3, right._bonus);
  EXPECT_EQ(0.5f, right._hideTime);
  EXPECT_EQ(-1.0f, right._idleTimer);
  EXPECT_EQ(bonusPiece._object, Field().PiecePointer(1, 0)._object);
  // The place keeps its paint, its birth and its fall speed.
  EXPECT_EQ(2, left._paint);
  EXPECT_TRUE(left._born);
  EXPECT_EQ(600.0f, left._fallSpeed);
  EXPECT_EQ(0, right._paint);
  EXPECT_FALSE(right._born);
  EXPECT_EQ(250.0f, right._fallSpeed);
}

TEST_F(FieldGridTest, ASwapWithALockedOrMissingCellFailsAndTheLocksStay) {
  const struct {
    int lockedX;  // -1: none; the grid's hole is at (1, 1)
    int i0, j0, i1, j1;
    std::string failure;
  } rows[] = {
      {1, 0, 0, 1, 0, "Assertion failed: _index[i1][j1]._color >= EMPTY_CELL && _index[i1][j1]._locks == 0"},
      {1, 1, 0, 0, 0, "Assertion failed: _index[i0][j0]._color >= EMPTY_CELL && _index[i0][j0]._locks == 0"},
      // The hole's colour has travelled to the first cell.
      {-1, 0, 1, 1, 1, "Assertion failed: _index[i0][j0]._color >= EMPTY_CELL && _index[i0][j0]._locks == 0"},
  };
  for (const auto& row : rows) {
    Field().SetGrid({"12", "1#"});
    if (row.lockedX >= 0) {
      Field().Cell(row.lockedX, 0)._locks = 2;
    }
    EXPECT_EQ(row.failure,
              testsupport::CaptureFailure([&] { Field().SwapCells(row.i0, row.j0, row.i1, row.j1); }).Head());
    if (row.lockedX >= 0) {
      EXPECT_EQ(2, Field().Cell(row.lockedX, 0)._locks);
      EXPECT_EQ(0, Field().Cell(1 - row.lockedX, 0)._locks);
    }
  }
}

// What SetPieceAnimation left on a piece.
struct Look {
  bool busy;
  bool playing;
  int first;
  int last;
  bool loop;
};

TEST_F(FieldGridTest, PieceAnimationsByKindLeaveBonusCellsAlone) {
  const struct {
    std::string name;
    int kind;
    int bonus;
    float idleTimer;
    bool bouncing;  // the piece bounces already
    Look look;
    float idleTimerAfter;
  } rows[] = {
      {"idle, due", 1, 0, -0.1f, false, {true, true, 36, 71, false}, 1.2f},
      {"idle, not yet due", 1, 0, 0.0f, false, {false, false, 0, 0, false}, 0.0f},
      {"idle, due but busy", 1, 0, -0.1f, true, {true, false, 0, 0, false}, -0.1f},
      {"selected", 2, 0, 0.0f, false, {true, true, 1, 35, true}, 0.0f},
      {"pulse", 4, 0, 0.0f, false, {true, true, 1, 35, false}, 0.0f},
      {"stop", 0, 0, 0.0f, true, {false, false, 0, 0, false}, 0.0f},
      {"an unknown kind", 5, 0, -0.1f, false, {false, false, 0, 0, false}, -0.1f},
      {"selected on a bonus", 2, 1, 0.0f, false, {false, false, 0, 0, false}, 0.0f},
      {"idle on a bonus", 1, 5, -0.1f, false, {false, false, 0, 0, false}, -0.1f},
      {"stop on a bonus", 0, 2, 0.0f, true, {true, false, 0, 0, false}, 0.0f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Field().SetGrid({"3"});
    FieldCell& cell = Field().Cell(0, 0);
    cell._bonus = row.bonus;
    cell._color = row.bonus > 0 ? 15 + row.bonus : 3;
    cell._idleTimer = row.idleTimer;
    RifPiece& piece = Field().Piece(0, 0);
    if (row.bouncing) {
      piece.StartAnimation(0, 0, 2, 100, 40);
    }
    Field().SetPieceAnimation(0, 0, row.kind);
    ObjectSmartPointer<AnimationService> look = piece.GetLook();
    EXPECT_EQ(row.look.busy, piece.IsBusy());
    EXPECT_EQ(row.look.playing, look->_playing);
    EXPECT_EQ(row.look.first, look->_firstFrame);
    EXPECT_EQ(row.look.last, look->_lastFrame);
    EXPECT_EQ(row.look.loop, look->_loop);
    if (row.look.playing) {
      EXPECT_FLOAT_EQ(1.0f / 40, look->_oneFrameTime);
    }
    EXPECT_EQ(row.idleTimerAfter, cell._idleTimer);
  }
}

TEST_F(FieldGridTest, ALandingBounceGrowsWithTheFallSpeedUpToFiveStartingSpeeds) {
  const struct {
    float fallSpeed;
    float jumpSpeed;
  } rows[] = {{600.0f, 90.0f}, {1250.0f, 187.5f}, {4000.0f, 187.5f}};
  for (const auto& row : rows) {
    Field().SetGrid({"3"});
    Field().Cell(0, 0)._fallSpeed = row.fallSpeed;
    Field().SetPieceAnimation(0, 0, 3);
    EXPECT_EQ(250.0f, Field().Cell(0, 0)._fallSpeed);
    RifPiece& piece = Field().Piece(0, 0);
    EXPECT_TRUE(piece.IsBusy());
    EXPECT_FALSE(piece.GetLook()->_playing);
    // One step of 0.01 s: up by the jump speed less gravity's first step.
    piece.Update(0.01f);
    EXPECT_NEAR(-0.001f + 0.01f * (row.jumpSpeed - 12.0f), piece.GetPosition().GetY(), 1e-4f) << row.fallSpeed;
  }
}

// The seed whose first draws start the wave in the top-left cell of the grid below.
constexpr unsigned TOP_LEFT_SEED = 3;

TEST_F(FieldGridTest, TheAppearWaveSpreadsFromItsStartAndCellsBeyondAHoleShowTogether) {
  Field().SetGrid({
      "111#1",
      "111#1",
  });
  math::SeedRandom(TOP_LEFT_SEED);
  Field().StartFieldAppear();
  ASSERT_EQ(0.0f, Field().Phase(0, 0)) << "the seed no longer starts the wave in the top-left cell";
  const float r2 = std::sqrt(2.0f);
  const float largest = 1.0f + r2;
  const struct {
    int x;
    int y;
    float phase;
  } rows[] = {
      {1, 0, -0.5f}, {2, 0, -1.0f}, {0, 1, -0.5f}, {1, 1, -r2 / 2}, {2, 1, -largest / 2},
      // Cut off by the hole: half the largest distance, as the holes themselves.
      {4, 0, -largest / 2}, {4, 1, -largest / 2}, {3, 0, -largest / 2},
  };
  for (const auto& row : rows) {
    EXPECT_FLOAT_EQ(row.phase, Field().Phase(row.x, row.y)) << row.x << "," << row.y;
  }
  // The wave lasts (D + 1) / 2 × 0.3 s and ends 2.5 s after its start.
  const float duration = (largest + 1.0f) * 0.5f * 0.3f;
  EXPECT_FLOAT_EQ(duration, Field().AppearClock()._flareLife);
  EXPECT_FLOAT_EQ(2.5f, Field().AppearClock()._flareCounter);
  EXPECT_TRUE(Field().AppearClock()._flareOnce);
}

TEST_F(FieldGridTest, OnAWholeLevelEveryPhaseIsHalfTheEightWayDistanceFromTheStart) {
  Field().SetGrid(std::vector<std::string>(13, std::string(15, '1')));
  math::SeedRandom(11);
  Field().StartFieldAppear();
  int startX = -1;
  int startY = -1;
  for (int x = 0; x < 15; ++x) {
    for (int y = 0; y < 13; ++y) {
      if (Field().Phase(x, y) == 0.0f) {
        EXPECT_EQ(-1, startX) << "a second start at " << x << "," << y;
        startX = x;
        startY = y;
      }
    }
  }
  ASSERT_NE(-1, startX);
  for (int x = 0; x < 15; ++x) {
    for (int y = 0; y < 13; ++y) {
      const int dx = std::abs(x - startX);
      const int dy = std::abs(y - startY);
      const float distance = std::abs(dx - dy) + std::sqrt(2.0f) * std::min(dx, dy);
      EXPECT_NEAR(-distance / 2, Field().Phase(x, y), 1e-4f) << x << "," << y;
    }
  }
}

TEST_F(FieldGridTest, ALevelWithoutCellsSkipsTheWaveWithEveryPhaseZero) {
  Field().SetGrid({"##", "##"});
  Field().StartFieldAppear();
  for (int x = 0; x < 2; ++x) {
    for (int y = 0; y < 2; ++y) {
      EXPECT_EQ(0.0f, Field().Phase(x, y));
    }
  }
  EXPECT_FLOAT_EQ(0.15f, Field().AppearClock()._flareLife);
  EXPECT_FLOAT_EQ(2.5f, Field().AppearClock()._flareCounter);
}

TEST_F(FieldGridTest, TheIdleIntervalIsDrawnBetweenThirtyAndFortyFiveSeconds) {
  math::SeedRandom(5);
  const int draw = math::RandomNumber();
  math::SeedRandom(5);
  Field().ChooseIdleInterval();
  EXPECT_FLOAT_EQ(45.0f - 15.0f * draw * 0.000030488f, Field().IdleInterval());
  for (int i = 0; i < 1000; ++i) {
    Field().ChooseIdleInterval();
    EXPECT_GT(Field().IdleInterval(), 30.0f);
    EXPECT_LE(Field().IdleInterval(), 45.0f);
  }
}

}  // namespace
