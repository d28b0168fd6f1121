// End-to-end run of the match-three screen: the player drags chips of the sample's first level until runs clear, and the level's score and money move.
#include <gtest/gtest.h>

#include <string>

#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::TO_THE_GALLERY;

class MatchThreeEndToEndTest : public gamerun::GameRunTest {};

// The sample's first level is 8 × 8 cells of 44 pixels laid around (330, 300): its lower-left corner
// is at game (154, 124), and the row 0 is the top one. The game position of a cell's middle:
int CellX(int column) { return 154 + 44 * column + 22; }
int CellY(int row) { return 124 + 44 * (7 - row) + 22; }

// A press on a cell and a drag of 12 pixels towards its neighbour, then a fifth of a second for the
// swap, its run and the refill to go on before the next; each swap takes SWAP_FRAMES.
constexpr int SWAP_FRAMES = 4 + gamerun::FRAMES_PER_SECOND / 5;
std::string Swap(int frame, int column, int row, int dx, int dy) {
  const int x = CellX(column);
  const int y = CellY(row);
  return gamerun::Drag(frame, x, y, x + 12 * dx, y - 12 * dy);
}

// The player tries every swap of neighbours over the level's silver cells (rows 2 to 5): many make
// runs, some of them on silver, which pays money.
TEST_F(MatchThreeEndToEndTest, DraggingChipsOnTheFirstLevelClearsRunsAndTheScoreAndMoneyMove) {
  // The first screen's link "Match three"; the first press on the field skips its opening.
  std::string drive = gamerun::TO_THE_FIELD;
  int frame = 1;
  for (int row = 2; row <= 5; ++row) {
    for (int column = 0; column < 7; ++column) {
      drive += Swap(frame, column, row, 1, 0);
      frame += SWAP_FRAMES;
    }
  }
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column < 7; ++column) {
      drive += Swap(frame, column, row, 0, 1);
      frame += SWAP_FRAMES;
    }
  }
  // Two seconds for the last cascade and the counters' roll-up.
  drive += CloseAt(frame + 2 * gamerun::FRAMES_PER_SECOND);
  ASSERT_EQ(RunGame(Driven(drive)), 0) << Log();
  EXPECT_EQ(Log().find("ERROR"), std::string::npos) << Log();
  EXPECT_EQ(Log().find("Assertion"), std::string::npos) << Log();

  const std::string score = StoredValue("Level score text");
  const std::string money = StoredValue("Level money text");
  ASSERT_FALSE(score.empty()) << Storage();
  EXPECT_GT(std::stoi(score), 0) << score;
  // The money text is framed by the money prefix and suffix: some digit other than a lone 0.
  const size_t digit = money.find_first_of("123456789");
  EXPECT_NE(digit, std::string::npos) << money;
}

}  // namespace
