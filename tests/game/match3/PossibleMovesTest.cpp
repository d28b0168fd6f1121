// The possible-move search over a bare grid: which swaps it lists and in what order, with holes, gaps, locks and bonuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/PossibleMoves.h"

namespace {

// Rows top first: a digit is a chip of that colour, 'x' a firecracker (colour 16), '.' an empty
// cell, '#' a hole; lock rows, when given, hold every cell's locks as a digit.
FieldGrid MakeGrid(const std::vector<std::string>& rows, const std::vector<std::string>& locks) {
  FieldGrid grid;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      FieldCell& cell = grid[static_cast<int>(x)][static_cast<int>(y)];
      const char c = rows[y][x];
      cell._color = c == '#' ? NO_CELL : c == '.' ? EMPTY_CELL : c == 'x' ? 16 : c - '0';
      cell._locks = locks.empty() ? 0 : locks[y][x] - '0';
    }
  }
  return grid;
}

// The swaps as "x0,y0-x1,y1", space separated.
std::string Describe(const std::vector<PieceSwap>& swaps) {
  std::string text;
  for (const PieceSwap& swap : swaps) {
    text += (text.empty() ? "" : " ") + std::to_string(swap.first.x) + "," + std::to_string(swap.first.y) + "-" +
            std::to_string(swap.second.x) + "," + std::to_string(swap.second.y);
  }
  return text;
}

TEST(PossibleMovesTest, EverySwapThatCompletesARunOfTheNeighboursColourIsListedInScanOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::vector<std::string> locks;
    std::string swaps;
  };
  const Case cases[] = {
      {"no run can be made", {"01", "10"}, {}, ""},
      {"a row completed from the right", {"0010"}, {}, "2,0-3,0"},
      {"a column completed from below", {"0", "0", "1", "0"}, {}, "0,2-0,3"},
      {"a chip moved between two of the colour", {"010", "202"}, {}, "1,0-1,1"},
      {"each cell's neighbours left, up, down, right; one swap from both sides",
       {"1011", "0100"},
       {},
       "1,0-0,0 1,0-1,1 1,1-0,1 1,1-1,0"},
      {"a locked chip does not move", {"0010"}, {"0001"}, ""},
      {"a locked neighbour is not swapped with", {"0010"}, {"0010"}, ""},
      {"a hole breaks the run", {"0#10"}, {}, ""},
      {"an empty neighbour is no swap", {"00.0"}, {}, ""},
      {"a bonus piece moves in but never moves first", {"xx0x"}, {}, "2,0-3,0"},
      {"only the level's columns and rows count", {"001"}, {}, ""},
  };
  for (const Case& c : cases) {
    const FieldGrid grid = MakeGrid(c.rows, c.locks);
    const int columns = static_cast<int>(c.rows[0].size());
    const int rows = static_cast<int>(c.rows.size());
    EXPECT_EQ(Describe(PossibleMoves(grid, columns, rows).FindAll()), c.swaps) << c.what;
  }
}

TEST(PossibleMovesTest, CellsBeyondTheLevelAreNeverRead) {
  // The fourth column would complete the row, but the level is three columns wide.
  const FieldGrid grid = MakeGrid({"0010"}, {});
  EXPECT_EQ(Describe(PossibleMoves(grid, 3, 1).FindAll()), "");
  EXPECT_EQ(Describe(PossibleMoves(grid, 4, 1).FindAll()), "2,0-3,0");
}

}  // namespace
