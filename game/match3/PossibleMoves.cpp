// PossibleMoves: the swaps of two neighbouring pieces that would make a run of three.
#include "game/match3/PossibleMoves.h"


namespace {

// The neighbours of a cell in the order they are tried: left, up, down, right.
constexpr int NEIGHBOURS[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

PossibleMoves::PossibleMoves(const FieldGrid& grid, int columns, int rows)
    : _grid(grid), _columns(columns), _rows(rows) {}

// The bounds are tested before the grid is read, so callers may pass coordinates one step outside
// the level, as the neighbour steps and the run walks do.
bool PossibleMoves::IsCell(int x, int y) const {
  return 0 <= x && x < _columns && 0 <= y && y < _rows && _grid[x][y]._color != NO_CELL;
}

int PossibleMoves::RunAfterSwap(const Point& cell, const Point& neighbour, int dx, int dy) const {
  const int own = _grid[cell.x][cell.y]._color;
  const int moved = _grid[neighbour.x][neighbour.y]._color;
  // Answers as if the swap were done, without writing to the grid. In a row 5 1 5 with a 5 below
  // the 1, the cell of the 1 counts 1 + 1 + 1 = 3 along x, while along y the neighbour's place
  // already answers 1 and ends the run.
  const auto holds = [&](int x, int y) {
    if (!IsCell(x, y)) {
      return false;
    }
    const bool atNeighbour = x == neighbour.x && y == neighbour.y;
    const bool atCell = x == cell.x && y == cell.y;
    return (atNeighbour ? own : atCell ? moved : _grid[x][y]._color) == moved;
  };
  int run = 1;
  for (int x = cell.x + dx, y = cell.y + dy; holds(x, y); x += dx, y += dy) {
    ++run;
  }
  for (int x = cell.x - dx, y = cell.y - dy; holds(x, y); x -= dx, y -= dy) {
    ++run;
  }
  return run;
}

std::vector<PieceSwap> PossibleMoves::FindAll() const {
  std::vector<PieceSwap> swaps;
  for (int i = 0; i < _columns; ++i) {
    for (int j = 0; j < _rows; ++j) {
      // Only the chip's own cell is tested for a run, so a pair of two chips is looked at from
      // both ends and may be listed twice, once per direction.
      if (!IsCell(i, j) || !IsChipColor(_grid[i][j]._color) || _grid[i][j]._locks != 0) {
        continue;
      }
      const int own = _grid[i][j]._color;
      for (const auto& step : NEIGHBOURS) {
        const int ni = i + step[0];
        const int nj = j + step[1];
        // Equal colours are skipped because exchanging them changes nothing, and a run already
        // standing would be taken for a move.
        if (!IsCell(ni, nj) || _grid[ni][nj]._color < 0 || _grid[ni][nj]._locks != 0 || _grid[ni][nj]._color == own) {
          continue;
        }
        const Point cell(i, j);
        const Point neighbour(ni, nj);
        if (RunAfterSwap(cell, neighbour, 1, 0) >= SHORTEST_RUN ||
            RunAfterSwap(cell, neighbour, 0, 1) >= SHORTEST_RUN) {
          swaps.push_back(PieceSwap(cell, neighbour));
        }
      }
    }
  }
  return swaps;
}
