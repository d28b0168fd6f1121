// Gravity and refill: one settling step per call, diagonal slides, new pieces at born cells, born cells from the shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FieldFixture.h"
#include "core/Random.h"
#include "support/FailureCapture.h"

namespace {

using fieldtest::ChipAnimation;
using fieldtest::FieldTest;
using fieldtest::GridField;

// The bare field with its colours, prototypes and possible-move cache in reach.
class GravityField : public GridField {
 public:
  using GridField::GridField;
  using RifGameFieldControl::_chipPrototypes;
  using RifGameFieldControl::_chips;
  using RifGameFieldControl::_hasPossibleMove;
  using RifGameFieldControl::DELTA_SPEED;
};

// Where a started move begins and how fast, and where it ends once the piece has run it.
struct Move {
  // The start values are taken before the first Update; for a piece at rest the end is the same as
  // the start.
  float fromX, fromY, speed, toX, toY;
};

// A field whose nine colours each have a chip look of their own.
class GravityTest : public FieldTest {
 protected:
  ~GravityTest() noexcept override {}

  void SetUp() override {
    FieldTest::SetUp();
    // The base class has already built a plain field. It is let go before the one with the opened
    // members is made from the same element and look.
    _field = ObjectSmartPointer<GridField>();
    _field = ObjectSmartPointer<GridField>(new GravityField(WeakObjectSmartPointer<XmlElement>(_element), _look));
    // The looks and the prototypes are added in step, so the index in both lists is the colour
    // number.
    for (int colour = 0; colour < 9; ++colour) {
      _colourLooks.push_back(ObjectSmartPointer<Animation>(new ChipAnimation(_drawn)));
      // The service is given only a weak pointer to the animation; _colourLooks is what keeps the
      // animation alive.
      ObjectSmartPointer<AnimationService> look(
          new AnimationService(WeakObjectSmartPointer<Animation>(_colourLooks.back())));
      Gravity()._chipPrototypes.push_back(ObjectSmartPointer<RifPiece>(new RifPiece(look, 0, 0)));
    }
    // The colours a refill may draw unless a test sets others; the grids themselves can hold any
    // of the nine.
    Gravity()._chips = {0, 1, 2};
  }
  void TearDown() override {
    // The field with its prototypes goes before the animations they point to weakly.
    _field = ObjectSmartPointer<GridField>();
    _colourLooks.clear();
    FieldTest::TearDown();
  }

  // The cast holds because SetUp has replaced the base class's field by a GravityField; it must
  // not be used before that.
  GravityField& Gravity() { return static_cast<GravityField&>(Field()); }

  // Runs the piece's move to its end: where it started, its start speed and where it arrived.
  Move RunMove(int x, int y) {
    RifPiece& piece = Gravity().Piece(x, y);
    Move move{piece.GetPosition().GetX(), piece.GetPosition().GetY(), piece.GetSpeed(), 0, 0};
    FPoint last = piece.GetPosition();
    // At most 1000 steps of 0.01, so a piece that never arrives ends the loop and fails the
    // comparison instead of hanging the test. The place is noted only after an Update that reports
    // the piece as still moving.
    for (int step = 0; step < 1000 && piece.Update(0.01f); ++step) {
      last = piece.GetPosition();
    }
    move.toX = last.GetX();
    move.toY = last.GetY();
    return move;
  }

  std::vector<ObjectSmartPointer<Animation>> _colourLooks;
};

// The colours of every cell, row by row from the top: '#' a hole, '.' empty, a digit a colour; a
// moving piece is shown in upper case letters ('A' colour 0).
std::vector<std::string> Picture(GravityField& field, int columns, int rows) {
  // Used to compare a whole board at once; a failed comparison then prints readable rows.
  std::vector<std::string> picture;
  for (int y = 0; y < rows; ++y) {
    std::string row;
    for (int x = 0; x < columns; ++x) {
      const int colour = field.Cell(x, y)._color;
      const bool moving = field.Piece(x, y).IsMoving();
      // Holes and empty cells are sorted out first because their values are no colours to add to a
      // character. Colour 2 becomes '2' at rest and 'C' while moving.
      row += colour == NO_CELL ? '#' : colour == EMPTY_CELL ? '.' : static_cast<char>((moving ? 'A' : '0') + colour);
    }
    picture.push_back(row);
  }
  return picture;
}

TEST_F(GravityTest, EveryPieceAboveAGapFallsOneCellPerCallStartingFasterTheDeeperTheGapsBottom) {
  Gravity().SetGrid({"1", "2", "3", ".", "."});
  // Only the top cell differs from the usual 250, which shows whose fall speed a piece takes: the
  // piece that leaves (0, 0) gets 400.
  Gravity().Cell(0, 0)._fallSpeed = 400.0f;
  Gravity().ApplyGravity();
  EXPECT_EQ((std::vector<std::string>{".", "B", "C", "D", "."}), Picture(Gravity(), 1, 5));
  // Each starts from the cell above at the row of its gap's bottom × 50 plus the fall speed of the
  // cell it left: the lowest from a gap of two, the others from the gaps the one below opened.
  const struct {
    int y;
    float speed;
  } falls[] = {{1, 1 * 50 + 400.0f}, {2, 2 * 50 + 250.0f}, {3, 4 * 50 + 250.0f}};
  // RunMove also brings every piece to rest, and without that the second ApplyGravity below would
  // move nothing.
  for (const auto& fall : falls) {
    const Move move = RunMove(0, fall.y);
    EXPECT_EQ(Gravity().GetCellY(fall.y - 1), move.fromY) << fall.y;
    EXPECT_EQ(fall.speed, move.speed) << fall.y;
    EXPECT_EQ(1.0f, move.fromX);
    EXPECT_EQ(1.0f, move.toX);
    EXPECT_EQ(Gravity().GetCellY(fall.y), move.toY) << fall.y;
  }
  // Landed, the pieces fall one more cell on the next call; the fall speeds stayed with the places.
  Gravity().ApplyGravity();
  EXPECT_EQ((std::vector<std::string>{".", ".", "B", "C", "D"}), Picture(Gravity(), 1, 5));
  // The piece now leaves row 3, whose fall speed is the usual 250. The 400 didn't travel with the
  // piece that started at the top.
  EXPECT_EQ(4 * 50 + 250.0f, RunMove(0, 4).speed);
  EXPECT_EQ(400.0f, Gravity().Cell(0, 0)._fallSpeed);
}

TEST_F(GravityTest, AMovingPieceIsNeverMovedAgainAndAGapBelowItWaits) {
  Gravity().SetGrid({"o1", ".2", "..", ".."});
  // With a single colour the refill of the born cell can only be colour 1, shown as 'B'.
  Gravity()._chips = {1};
  Gravity().ApplyGravity();
  const std::vector<std::string> first = Picture(Gravity(), 2, 4);
  // The left column gets a new piece in its born cell and the gaps below it wait. In the right
  // column the 1 and the 2 have moved down one row each, and the bottom gap waits for the 2 to
  // land.
  EXPECT_EQ((std::vector<std::string>{"B.", ".B", ".C", ".."}), first);
  std::vector<ObjectSmartPointer<RifPiece>> pieces;
  std::vector<FPoint> positions;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) {
      // The pointers are kept as well as the places, since a piece swapped for another of the same
      // colour would look alike in the picture.
      pieces.push_back(Gravity().PiecePointer(x, y));
      positions.push_back(Gravity().Piece(x, y).GetPosition());
    }
  }
  // No Update has run in between, so every piece from the first call is still on its way.
  Gravity().ApplyGravity();
  EXPECT_EQ(first, Picture(Gravity(), 2, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_EQ(pieces[static_cast<size_t>(y * 2 + x)]._object, Gravity().PiecePointer(x, y)._object) << x << y;
      EXPECT_EQ(positions[static_cast<size_t>(y * 2 + x)], Gravity().Piece(x, y).GetPosition()) << x << y;
    }
  }
}

TEST_F(GravityTest, OnlyBornCellsAtRestGetNewPiecesWithoutLocksAndWithTheCellsPaint) {
  Gravity().SetGrid({"o.o", "1.."});
  // Colour 7 appears as 'H' while the new piece moves in.
  Gravity()._chips = {7};
  Gravity().Cell(0, 0)._paint = 2;
  Gravity().Cell(2, 0)._paint = 1;
  // These values are left over from the old piece; the new one must start with 0 and 250 instead.
  Gravity().Cell(0, 0)._idleTimer = -3.0f;
  Gravity().Cell(0, 0)._fallSpeed = 900.0f;
  // The old piece of the right-hand born cell still falls away: it is not refilled yet.
  Gravity().Piece(2, 0).StartMove(89, 45, 89, 1, 1, 1, 1, 1, 0, 250, 0);
  // Holding the old piece keeps its memory in use, so the new piece cannot get the same address
  // and the comparison below means something.
  ObjectSmartPointer<RifPiece> old = Gravity().PiecePointer(0, 0);
  Gravity().ApplyGravity();
  EXPECT_EQ((std::vector<std::string>{"H..", "1.."}), Picture(Gravity(), 3, 2));
  const FieldCell& born = Gravity().Cell(0, 0);
  EXPECT_TRUE(born._born);
  EXPECT_EQ(0, born._locks);
  EXPECT_EQ(2, born._paint);
  EXPECT_EQ(0, born._bonus);
  EXPECT_EQ(0.3f, born._hideTime);
  EXPECT_EQ(0.0f, born._idleTimer);
  EXPECT_EQ(250.0f, born._fallSpeed);
  EXPECT_NE(old._object, Gravity().PiecePointer(0, 0)._object);
  // The look must lead to the animation of colour 7 itself, not just to an equal one.
  EXPECT_EQ(_colourLooks[7]._object, Gravity().Piece(0, 0).GetLook()->_animation.GetPointer()._object);
  // It enters from one cell above the field and fades in.
  _drawn.clear();
  Gravity().Piece(0, 0).Draw(0, 0);
  ASSERT_EQ(1u, _drawn.size());
  EXPECT_EQ(0, _drawn[0].alpha);
  const Move entry = RunMove(0, 0);
  EXPECT_EQ(Gravity().GetCellY(-1), entry.fromY);
  // On this board the rows are 44 apart and y grows upwards: row 1 is at 1, row 0 at 45, so the
  // row above the field is at 89.
  EXPECT_EQ(89.0f, entry.fromY);
  EXPECT_EQ(250.0f, entry.speed);
  EXPECT_EQ(Gravity().GetCellY(0), entry.toY);
  // The other born cell gets its piece once its old piece has gone, with its own paint.
  RunMove(2, 0);
  Gravity().ApplyGravity();
  EXPECT_EQ(7, Gravity().Cell(2, 0)._color);
  EXPECT_EQ(1, Gravity().Cell(2, 0)._paint);
  EXPECT_TRUE(Gravity().Piece(2, 0).IsMoving());
}

TEST_F(GravityTest, RefillDrawsFromTheLevelsColoursWithoutAvoidingRuns) {
  // Every draw of the generator is rand() modulo the count: runs of three are left to be cleared.
  Gravity()._chips = {4, 6};
  int runs = 0;
  for (unsigned int seed = 1; seed <= 20; ++seed) {
    // A refill with colour 4 completes a column of three 4s, one with colour 6 doesn't.
    Gravity().SetGrid({"o", "4", "4"});
    math::SeedRandom(seed);
    // Predicts the draw from the same seed: an even number takes the first colour, 4, an odd one
    // the second, 6. The generator is then seeded again so that the refill sees the same number.
    const int expected = math::RandomNumber() % 2 == 0 ? 4 : 6;
    math::SeedRandom(seed);
    Gravity().ApplyGravity();
    EXPECT_EQ(expected, Gravity().Cell(0, 0)._color) << seed;
    runs += expected == 4 ? 1 : 0;
  }
  // Makes sure that at least one of the 20 seeds did produce a run; otherwise the test would not
  // show that runs are allowed.
  EXPECT_GT(runs, 0);
}

TEST_F(GravityTest, GapsThatNothingAboveFillsAreFilledBySlidesBottomRowFirstLeftToRight) {
  // In the board of three rows the 2 slides into the bottom left gap, and the 1 drops into the
  // cell it left, so the gap in the middle left goes without. With "#1#" over ".2." both lower
  // corners could take the 1, and the left one is served first.
  const struct {
    std::string name;
    std::vector<std::string> grid;
    int lockedX, lockedY;  // -1: no lock
    std::vector<std::string> after;
  } rows[] = {
      {"under a hole, from the upper left", {"2#.", "#.#"}, -1, -1, {".#.", "#C#"}},
      {"under a lock, from the upper right", {".11", "..#"}, 1, 0, {".1.", ".B#"}},
      {"a gap reaching the top without a born cell stays", {".", "."}, -1, -1, {".", "."}},
      {"the bottom row goes first; the opened gap is then filled from straight above",
       {"#1", ".2", ".3"}, -1, -1, {"#.", ".B", "C3"}},
      {"left to right: the first gap takes the piece", {"#1#", ".2."}, -1, -1, {"#.#", "B2."}},
      {"a piece falls straight before it slides", {"#1", ".."}, -1, -1, {"#.", ".B"}},
  };
  for (const auto& row : rows) {
    Gravity().SetGrid(row.grid);
    if (row.lockedX >= 0) {
      // A locked piece stays where it is, so it neither falls nor slides and the gap below it
      // depends on its neighbours.
      Gravity().Cell(row.lockedX, row.lockedY)._locks = 1;
    }
    Gravity().ApplyGravity();
    EXPECT_EQ(row.after, Picture(Gravity(), static_cast<int>(row.grid[0].size()), static_cast<int>(row.grid.size())))
        << row.name;
  }
}

TEST_F(GravityTest, ASlideRunsDiagonallyFromTheSourceStartingAtItsCellsFallSpeedPlusOneStep) {
  Gravity().SetGrid({"#2", ".1"});
  // Set on the source cell at (1, 0), so the expected 300 shows that a slide takes the speed of
  // the place it leaves.
  Gravity().Cell(1, 0)._fallSpeed = 300.0f;
  Gravity().ApplyGravity();
  const Move slide = RunMove(0, 1);
  EXPECT_EQ(45.0f, slide.fromX);
  EXPECT_EQ(45.0f, slide.fromY);
  // A slide adds a single step of speed, whatever its row, while a straight fall adds one for each
  // row down to the gap's bottom.
  EXPECT_EQ(300.0f + Gravity().DELTA_SPEED, slide.speed);
  // Only y stops exactly at the target; x has gone the whole last step.
  EXPECT_NEAR(1.0f, slide.toX, 5.0f);
  EXPECT_LE(slide.toX, 1.0f);
  EXPECT_EQ(1.0f, slide.toY);
  EXPECT_EQ(300.0f, Gravity().Cell(1, 0)._fallSpeed);
}

TEST_F(GravityTest, ABothSidedSlideTakesEitherSourceByTheGenerator) {
  int lefts = 0;
  for (unsigned int seed = 1; seed <= 8; ++seed) {
    // Both upper corners hold colour 2, so the filled gap looks the same either way and only the
    // emptied corner tells which piece came.
    Gravity().SetGrid({"212", "1.1"});
    // The lock keeps the middle piece from falling straight into the gap, which would come before
    // any slide.
    Gravity().Cell(1, 0)._locks = 2;
    math::SeedRandom(seed);
    // An even number takes the left source. The seed is set again below, so that the field draws
    // the number predicted here.
    const bool left = math::RandomNumber() % 2 == 0;
    lefts += left ? 1 : 0;
    math::SeedRandom(seed);
    Gravity().ApplyGravity();
    EXPECT_EQ(left ? (std::vector<std::string>{".12", "1C1"}) : (std::vector<std::string>{"21.", "1C1"}),
              Picture(Gravity(), 3, 2))
        << seed;
  }
  // Both sides must have come up among the eight seeds, or one of the two branches would have gone
  // untested.
  EXPECT_GT(lefts, 0);
  EXPECT_LT(lefts, 8);
}

TEST_F(GravityTest, AGapBelowAMovingPieceOrABornCellIsNotFilledBySlides) {
  const struct {
    std::string name;
    std::vector<std::string> grid;
    bool moving;  // the piece above the gap
    std::vector<std::string> after;
  } rows[] = {
      {"below a moving piece", {"212", "1.1"}, true, {"2B2", "1.1"}},
      {"below a born cell that refills", {"2o2", "1.1"}, false, {"2A2", "1.1"}},
  };
  for (const auto& row : rows) {
    Gravity().SetGrid(row.grid);
    // The refill of the born cell can only be colour 0, the 'A' in the second row's result.
    Gravity()._chips = {0};
    if (row.moving) {
      // Lets the middle piece move from above the field (y 89) to its own cell (y 45). The gap is
      // then left for it, although both corners hold pieces that could slide.
      Gravity().Piece(1, 0).StartMove(45, 89, 45, 45, 1, 1, 1, 1, 0, 250, 0);
    }
    Gravity().ApplyGravity();
    EXPECT_EQ(row.after, Picture(Gravity(), 3, 2)) << row.name;
  }
}

TEST_F(GravityTest, AnythingMovedClearsTheKnownPossibleMove) {
  const struct {
    std::vector<std::string> grid;
    bool cleared;
  } rows[] = {{{"1", "."}, true}, {{"o"}, true}, {{"#1", ".#"}, true}, {{"1", "2"}, false}, {{".", "."}, false}};
  // A straight fall, a refill and a slide each count as a change. In the last two boards nothing
  // can move: one has no gap, the other no source for its gaps.
  for (const auto& row : rows) {
    Gravity().SetGrid(row.grid);
    // Set by hand so that a change can come only from ApplyGravity; once pieces have moved, a move
    // found earlier may no longer exist.
    Gravity()._hasPossibleMove = true;
    Gravity().ApplyGravity();
    EXPECT_EQ(!row.cleared, Gravity()._hasPossibleMove) << row.grid[0];
  }
}

TEST_F(GravityTest, ANewPieceTakesItsColoursLookAndStartsAfresh) {
  Gravity().SetGrid({"o1"});
  FieldCell& cell = Gravity().Cell(1, 0);
  // Values the cell must not keep; each of the three is checked again after the new piece is made.
  cell._idleTimer = -2.0f;
  cell._hideTime = 0.9f;
  cell._fallSpeed = 700.0f;
  // After the place come the locks, the paint, whether the colour is drawn at random, and the
  // colour itself, which counts here because the flag is false.
  Gravity().CreatePiece(1, 0, 2, 1, false, 5);
  EXPECT_EQ(5, cell._color);
  EXPECT_EQ(2, cell._locks);
  EXPECT_EQ(1, cell._paint);
  EXPECT_FALSE(cell._born);
  EXPECT_EQ(0.3f, cell._hideTime);
  EXPECT_EQ(0.0f, cell._idleTimer);
  EXPECT_EQ(250.0f, cell._fallSpeed);
  EXPECT_EQ(_colourLooks[5]._object, Gravity().Piece(1, 0).GetLook()->_animation.GetPointer()._object);
  EXPECT_FALSE(Gravity().Piece(1, 0).IsMoving());
  // A negative colour is refused when it is to be used as given; with the random flag set, the
  // tests below pass −7 without harm.
  EXPECT_EQ("Assertion failed: color >= 0",
            testsupport::CaptureFailure([&] { Gravity().CreatePiece(1, 0, 0, 0, false, -1); }).Head());
}

TEST_F(GravityTest, ARandomColourRefusesRunsOfThreeAndTakesTheLastDrawnWhenEveryColourMakesOne) {
  // The cell at (2, 2) has two 0s to its left and two 1s above it.
  const std::vector<std::string> grid = {"..1", "..1", "00.", "..."};
  const struct {
    // With 0, 1 and 2 only colour 2 makes no run. With 0 and 1 alone each choice makes one, so
    // either may come out, but the search must still end.
    std::vector<int> chips;
    std::function<bool(int)> allowed;
  } rows[] = {
      {{0, 1, 2}, [](int colour) { return colour == 2; }},
      {{0, 1}, [](int colour) { return colour == 0 || colour == 1; }},
  };
  for (const auto& row : rows) {
    Gravity()._chips = row.chips;
    for (unsigned int seed = 1; seed <= 10; ++seed) {
      Gravity().SetGrid(grid);
      math::SeedRandom(seed);
      // The −7 is never used as a colour: the random flag makes the field draw one from the
      // level's list.
      Gravity().CreatePiece(2, 2, 0, 0, true, -7);
      EXPECT_TRUE(row.allowed(Gravity().Cell(2, 2)._color)) << row.chips.size() << " " << seed;
    }
  }
  // With both colours refused, the draws run until each has been seen; the last one stays.
  Gravity()._chips = {0, 1};
  for (unsigned int seed = 1; seed <= 10; ++seed) {
    math::SeedRandom(seed);
    bool seen[2] = {false, false};
    int last = 0;
    // Repeats the field's draws: with the numbers 0, 0, 1 both colours have been refused after the
    // third draw, and 1 stays. As the list is {0, 1}, the remainder is the colour itself.
    while (!seen[0] || !seen[1]) {
      last = math::RandomNumber() % 2;
      seen[last] = true;
    }
    Gravity().SetGrid(grid);
    // Seeded again because the loop above has used up the numbers that CreatePiece must now draw.
    math::SeedRandom(seed);
    Gravity().CreatePiece(2, 2, 0, 0, true, -7);
    EXPECT_EQ(last, Gravity().Cell(2, 2)._color) << seed;
  }
}

TEST_F(GravityTest, WithoutColoursARefillOrRandomPieceIsReported) {
  Gravity()._chips.clear();
  Gravity().SetGrid({"o"});
  const char* const noColours = "Error: The level has no chip colours: a new piece takes one of them";
  EXPECT_EQ(noColours, testsupport::CaptureFailure([&] { Gravity().ApplyGravity(); }).Head());
  // The given colour 0 doesn't help, since the random flag asks for a draw from the empty list.
  EXPECT_EQ(noColours, testsupport::CaptureFailure([&] { Gravity().CreatePiece(0, 0, 0, 0, true, 0); }).Head());
}

TEST_F(GravityTest, ACellIsBornExactlyWhenNoExistingCellAboveCanFeedIt) {
  // In "#." over ".." the lower left cell has a hole above it but gets pieces from its upper right
  // neighbour, so it is not born. Below a full row of holes no cell has a source, so that whole
  // row is born.
  const struct {
    std::string name;
    std::vector<std::string> grid;
    std::vector<std::string> born;  // 'b' born, '-' not, '#' a hole
  } rows[] = {
      {"the top row", {"...", "...", "..."}, {"bbb", "---", "---"}},
      {"below a wide hole", {"...", "###", "..."}, {"bbb", "###", "bbb"}},
      {"a hole fed round diagonally", {".#.", "...", "#.."}, {"b#b", "---", "#--"}},
      {"fed only by the next column, settled by the second sweep", {"#.", ".."}, {"#b", "--"}},
      {"born flags set wrongly before", {"oo", "oo", "oo"}, {"bb", "--", "--"}},
  };
  for (const auto& row : rows) {
    Gravity().SetGrid(row.grid);
    // Must work from the shape alone: the last board has every cell marked as born, and only its
    // top row may stay so.
    Gravity().ResetBornCells();
    std::vector<std::string> born;
    for (int y = 0; y < static_cast<int>(row.grid.size()); ++y) {
      std::string line;
      for (int x = 0; x < static_cast<int>(row.grid[0].size()); ++x) {
        line += !Gravity().IsCell(x, y) ? '#' : Gravity().Cell(x, y)._born ? 'b' : '-';
      }
      born.push_back(line);
    }
    EXPECT_EQ(row.born, born) << row.name;
  }
}

// The plain recursive definitions, for comparison.
bool NaiveFedFromAbove(GravityField& field, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx) {
    // A neighbour above counts if it is born or is fed itself; the cell's own born flag plays no
    // part. IsCell is asked first, which also ends the recursion above the top row.
    if (field.IsCell(x + dx, y - 1) && (NaiveFedFromAbove(field, x + dx, y - 1) || field.Cell(x + dx, y - 1)._born)) {
      return true;
    }
  }
  return false;
}

// Unlike the function above, this one starts with the cell's own flag and walks only through cells
// without locks. A lock on the cell asked about is not looked at, just those on the way up.
bool NaiveReachableFromBorn(GravityField& field, int x, int y) {
  if (field.Cell(x, y)._born) {
    return true;
  }
  for (int dx = -1; dx <= 1; ++dx) {
    if (field.IsCell(x + dx, y - 1) && field.Cell(x + dx, y - 1)._locks == 0 &&
        NaiveReachableFromBorn(field, x + dx, y - 1)) {
      return true;
    }
  }
  return false;
}

TEST_F(GravityTest, FeedingAndReachingGiveTheAnswersOfTheirRecursiveDefinitions) {
  // The fixed seed gives the same 60 boards in every run, so a failing round can be repeated.
  math::SeedRandom(77);
  for (int round = 0; round < 60; ++round) {
    // At most eight rows keep the plain recursion affordable, as it can branch three ways in each
    // row.
    const int columns = 1 + math::RandomNumber() % 8;
    const int rows = 1 + math::RandomNumber() % 8;
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), '.'));
    for (std::string& line : grid) {
      for (char& c : line) {
        const int draw = math::RandomNumber() % 10;
        // Of ten draws one makes a hole, one a born cell, three (2 to 4) an empty cell and five a
        // piece of colour 1.
        c = draw == 0 ? '#' : draw == 1 ? 'o' : draw < 5 ? '.' : '1';
      }
    }
    Gravity().SetGrid(grid);
    for (int x = 0; x < columns; ++x) {
      for (int y = 0; y < rows; ++y) {
        // About one cell in five is locked, among them empty and born ones, so blocked ways up
        // occur too. Holes are skipped before a number is drawn.
        if (Gravity().IsCell(x, y) && math::RandomNumber() % 5 == 0) {
          Gravity().Cell(x, y)._locks = 1;
        }
      }
    }
    bool refillable = false;
    for (int x = 0; x < columns; ++x) {
      for (int y = 0; y < rows; ++y) {
        // Asked for holes as well, where the field's answer must agree with the plain definition
        // too.
        EXPECT_EQ(NaiveFedFromAbove(Gravity(), x, y), Gravity().IsFedFromAbove(x, y)) << round << ": " << x << "," << y;
        const bool reachable = NaiveReachableFromBorn(Gravity(), x, y);
        EXPECT_EQ(reachable, Gravity().IsReachableFromBorn(x, y)) << round << ": " << x << "," << y;
        // Collects over the whole board whether some empty cell can be reached, which is the
        // answer HasRefillableEmptyCell must give after the loops.
        refillable = refillable || (Gravity().Cell(x, y)._color == EMPTY_CELL && reachable);
      }
    }
    EXPECT_EQ(refillable, Gravity().HasRefillableEmptyCell()) << round;
  }
}

}  // namespace
