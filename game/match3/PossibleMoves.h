// PossibleMoves: the swaps of two neighbouring pieces that would make a run of three, read off the field's grid.
#pragma once

#include <utility>
#include <vector>

#include "core/Point.h"
#include "core/StaticArray2D.h"
#include "game/match3/FieldCell.h"

// The shortest run of one colour that clears.
constexpr int SHORTEST_RUN = 3;

// The grid as the field keeps it: [x][y], column 0 at the left and row 0 the top row.
typedef StaticArray2D<FieldCell, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> FieldGrid;

// A swap: the cell of a lock-free chip, and the neighbour whose piece it would exchange with.
typedef std::pair<Point, Point> PieceSwap;

// A search reads only the grid's colours and locks; it changes nothing and draws no random number.
class PossibleMoves {
 public:
  // The level is the first columns x rows of the grid, which must outlive the search.
  PossibleMoves(const FieldGrid& grid, int columns, int rows);

  // Every swap that puts a neighbour's piece into a chip's cell where it completes a row or column
  // of three or more of its colour, with the chip moved into the neighbour's place. The chip's cell
  // holds colour 0..15 and no lock; the neighbour a piece of another colour and no lock. The list runs
  // columns first, then rows, each ascending, and per cell its neighbours left, up, down, right.
  std::vector<PieceSwap> FindAll() const;

 private:
  // Inside the level and not a hole.
  bool IsCell(int x, int y) const;
  // After the swap, the run through the chip's cell of the neighbour's colour along (dx, dy), both
  // ways, the cell itself included.
  int RunAfterSwap(const Point& cell, const Point& neighbour, int dx, int dy) const;

  const FieldGrid& _grid;
  int _columns;
  int _rows;
};
