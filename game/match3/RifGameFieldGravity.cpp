// RifGameFieldControl: one settling step of gravity and refill, and the born cells recomputed from the field's shape.
#include "core/Random.h"
#include "core/StaticArray2D.h"
#include "game/match3/RifGameFieldControl.h"
#include "game/match3/RifPiece.h"

namespace {

// Fall states of GetFallState.
constexpr int EMPTY_AT_REST = -1;
constexpr int PIECE_AT_REST = -3;
constexpr int BORN_AT_REST = -5;

// A fall or slide has no duration of its own: it ends where its y reaches the target.
constexpr float FALL_DURATION = 1.0f;
constexpr int FALL_MODE = 1;
constexpr int SLIDE_MODE = 3;

}  // namespace

void RifGameFieldControl::ApplyGravity() {
  bool slid = true;
  while (slid) {
    // A marked cell will be filled from above (a falling piece, a born cell, a piece still moving),
    // so no piece slides into it and none slides out of it.
    CellMarks marks(false);
    const bool fell = FallAndRefill(marks);
    slid = SlideOnce(marks);
    if (fell || slid) {
      _hasPossibleMove = false;
    }
  }
}

bool RifGameFieldControl::FallAndRefill(CellMarks& marks) {
  bool changed = false;
  for (int i = 0; i < _sizeX; ++i) {
    for (int j = _sizeY - 1; j >= 0; --j) {
      const int state = GetFallState(i, j);
      if (state == EMPTY_AT_REST) {
        changed = FallIntoGap(i, j, marks) || changed;
      } else if (state == BORN_AT_REST) {
        RefillBornCell(i, j);
        changed = true;
      }
    }
  }
  return changed;
}

bool RifGameFieldControl::FallIntoGap(int i, int j, CellMarks& marks) {
  const auto mark = [&marks, i](int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
      marks[i][y] = true;
    }
  };
  int k = j;
  while (k > 0 && GetFallState(i, k - 1) == EMPTY_AT_REST) {
    --k;
  }
  if (k == 0) {
    return false;
  }
  const int above = GetFallState(i, k - 1);
  if (above == PIECE_AT_REST) {
    SwapCells(i, k, i, k - 1);
    if (_index[i][k]._bonus == 0) {
      _pieces[i][k]->StopAnimation();
    }
    // The deeper the gap's bottom, the faster the fall starts; the cell left keeps its speed.
    _pieces[i][k]->StartMove(GetCellX(i), GetCellY(k - 1), GetCellX(i), GetCellY(k), 1.0f, 1.0f, FALL_DURATION,
                             FALL_MODE, 0.0f, j * DELTA_SPEED + _index[i][k - 1]._fallSpeed, 0.0f);
    mark(k, j);
    return true;
  }
  if (above == BORN_AT_REST || _pieces[i][k - 1]->IsMoving()) {
    mark(k, j);
  }
  return false;
}

void RifGameFieldControl::RefillBornCell(int i, int j) {
  // New pieces make no effort to avoid runs: what they complete is cleared as a cascade.
  if (_chips.empty()) {
    ReportNoChipColours();
    return;
  }
  const int color = _chips[static_cast<size_t>(math::RandomNumber()) % _chips.size()];
  CreatePiece(i, j, 0, _index[i][j]._paint, false, color);
  // It enters from one cell above and fades in while it falls.
  _pieces[i][j]->StartMove(GetCellX(i), GetCellY(j - 1), GetCellX(i), GetCellY(j), 0.0f, 1.0f, HIDE_TIME, FALL_MODE,
                           0.0f, _pieceSpeed, 0.0f);
}

bool RifGameFieldControl::SlideOnce(const CellMarks& marks) {
  const auto slidable = [this, &marks](int x, int y) { return GetFallState(x, y) == PIECE_AT_REST && !marks[x][y]; };
  for (int n = _sizeY - 1; n >= 1; --n) {
    for (int c = 0; c < _sizeX; ++c) {
      if (GetFallState(c, n) != EMPTY_AT_REST || marks[c][n]) {
        continue;
      }
      const bool left = slidable(c - 1, n - 1);
      const bool right = slidable(c + 1, n - 1);
      if (!left && !right) {
        continue;
      }
      const int source = left && right ? (math::RandomNumber() % 2 == 0 ? c - 1 : c + 1) : left ? c - 1 : c + 1;
      SwapCells(source, n - 1, c, n);
      // The piece left behind in the vacated cell is the one the gap held.
      if (_index[source][n - 1]._bonus == 0) {
        _pieces[source][n - 1]->StopAnimation();
      }
      _pieces[c][n]->StartMove(GetCellX(source), GetCellY(n - 1), GetCellX(c), GetCellY(n), 1.0f, 1.0f, FALL_DURATION,
                               SLIDE_MODE, 0.0f, _index[source][n - 1]._fallSpeed + DELTA_SPEED, 0.0f);
      return true;
    }
  }
  return false;
}

bool RifGameFieldControl::IsFedFromAbove(int column, int row) const {
  // The rows above are settled top down, each reading the finished row above it: the same answers as
  // asking the three upper neighbours in turn, without walking the paths above again and again.
  StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> fed(false);
  const auto feeds = [this, &fed](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (IsCell(x + dx, y - 1) && (fed[x + dx][y - 1] || _index[x + dx][y - 1]._born)) {
        return true;
      }
    }
    return false;
  };
  for (int y = 1; y < row; ++y) {
    for (int x = 0; x < _sizeX; ++x) {
      fed[x][y] = feeds(x, y);
    }
  }
  return feeds(column, row);
}

void RifGameFieldControl::ResetBornCells() {
  // A cell's answer reads cells that the first sweep has not reached yet, so the sweep runs twice.
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (int x = 0; x < _sizeX; ++x) {
      for (int y = 0; y < _sizeY; ++y) {
        if (IsCell(x, y)) {
          _index[x][y]._born = !IsFedFromAbove(x, y);
        }
      }
    }
  }
}
