// RifGameFieldControl: the field's defaults, the grid queries, the swap, the piece animations by kind and the appear wave.
#include "game/match3/RifGameFieldControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/AssertionFailed.h"
#include "core/Random.h"
#include "game/match3/FieldEditor.h"
#include "game/match3/GameTimeCounter.h"
#include "game/match3/LevelGrid.h"
#include "game/match3/RifPiece.h"
#include "game/match3/TimeMultiplier.h"
#include "graphics/FlarePosition.h"
#include "graphics/Texture.h"
#include "graphics/Transporter.h"
#include "gui/ReceiverAndMessage.h"
#include "storage/PlayerChangeListener.h"

namespace {

// The temporary distance of a position the appear wave has not reached.
constexpr float UNREACHED = 196.0f;
// The idle interval's factor on a draw of the generator: about 1 / 32800, so a draw never gives quite 1.
constexpr float IDLE_DRAW_FACTOR = 0.000030488f;
constexpr float IDLE_INTERVAL_LONGEST = 45.0f;
constexpr float IDLE_INTERVAL_SHORTEST = 30.0f;
// The appear clock lets this much time pass from its start to the end of the wave, at least.
constexpr float APPEAR_TOTAL = 2.5f;

}  // namespace

float RifGameFieldControl::_pieceSpeed = 250.0f;

// The value lives in Transporter, and the field keeps no copy of its own that could go out of step
// with it.
float RifGameFieldControl::GetGravity() { return Transporter::GetGravity(); }

void RifGameFieldControl::SetGravity(float gravity) { Transporter::SetGravity(gravity); }

RifGameFieldControl::RifGameFieldControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe,
                                         BareField)
    : Control(parent, xe),
      MessageReceiver(xe),
      SOFT(0.15f),
      HIDE_TIME(0.3f),
      CHANGE_CELL_D(8.0f),
      TIME_FOR_NEXT(1.0f),
      _idlePeriod(1.2f),
      TIME_BEFORE_HELP(9.0f),
      EXCHANGE_TIME(0.2f),
      DELTA_SPEED(50.0f),
      ONE_EXPLOID_TIME(0.1f),
      _appearWaveStep(0.3f),
      _cellSize(44),
      TOO_LITTLE_PIECES(10),
      TO_LIGHNING_ENOUGH(10),
      _idleInterval(IDLE_INTERVAL_LONGEST),
      _idleIntervalClock(0.0f),
      _sizeX(0),
      _sizeY(0),
      _appearSpeed(0.0f) {
  // The clock object exists from construction on, so the pointer is not null before the first
  // StartFieldAppear replaces it.
  _appearWave._clock = ObjectSmartPointer<FlarePosition>(new FlarePosition(0.0f, true, 0.0f, 0.0f, 0.0f));
  ChooseIdleInterval();
}

void RifGameFieldControl::ChooseIdleInterval() {
  const float r = math::RandomNumber() * IDLE_DRAW_FACTOR;
  // The interval runs downwards from the longest: a draw of 0 gives 45 seconds, and a draw of
  // 16400 gives r of about 0.5 and so 37.5 seconds.
  _idleInterval = IDLE_INTERVAL_LONGEST + r * (IDLE_INTERVAL_SHORTEST - IDLE_INTERVAL_LONGEST);
}

bool RifGameFieldControl::IsCell(int x, int y) const {
  // The bounds are tested before _index is read, so callers may pass positions outside the level.
  // An empty cell still counts as a cell.
  return 0 <= x && x < _sizeX && 0 <= y && y < _sizeY && _index[x][y]._color != NO_CELL;
}

float RifGameFieldControl::GetCellX(int i) const {
  return static_cast<float>(_cellSize * i + (_cellSize - RifPiece::SIZE) / 2);
}

float RifGameFieldControl::GetCellY(int j) const {
  // Rows count downwards but pixels upwards, so the row is mirrored: with 13 rows of 44 pixels,
  // row 12 starts at 0 and row 0 at 528, each plus the margin that centres the piece.
  return static_cast<float>(_cellSize * (_sizeY - 1 - j) + (_cellSize - RifPiece::SIZE) / 2);
}

StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> RifGameFieldControl::ReachableFromBorn() const {
  // The leading :: is needed because this member hides the free function of the same name.
  return ::ReachableFromBorn(_index, _sizeX, _sizeY);
}

bool RifGameFieldControl::IsReachableFromBorn(int x, int y) const {
  // This reads _index without a bounds test, so (x, y) must lie inside the grid.
  if (_index[x][y]._born) {
    return true;
  }
  const StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> reachable = ReachableFromBorn();
  for (int dx = -1; dx <= 1; ++dx) {
    // For row 0 the row above is -1, which IsCell refuses, so a top cell that is not born gives
    // false.
    if (IsCell(x + dx, y - 1) && _index[x + dx][y - 1]._locks == 0 && reachable[x + dx][y - 1]) {
      return true;
    }
  }
  return false;
}

bool RifGameFieldControl::HasRefillableEmptyCell() const {
  const StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> reachable = ReachableFromBorn();
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (_index[x][y]._color == EMPTY_CELL && reachable[x][y]) {
        return true;
      }
    }
  }
  return false;
}

int RifGameFieldControl::GetFallState(int x, int y) const {
  if (!IsCell(x, y) || _index[x][y]._locks > 0) {
    return -4;
  }
  const FieldCell& cell = _index[x][y];
  // Empty cells are asked too, which relies on every position holding a piece object. A piece
  // still moving in an already empty cell keeps that cell blocked.
  const bool moving = _pieces[x][y]->IsMoving();
  if (cell._color != EMPTY_CELL) {
    return moving ? -4 : -3;
  }
  if (moving) {
    return -4;
  }
  return cell._born ? -5 : -1;
}

void RifGameFieldControl::SwapCells(int i0, int j0, int i1, int j1) {
  // Only the grid's entries change places here; the pieces' pixel positions are not touched, so
  // any visible movement has to be started separately.
  std::swap(_pieces[i0][j0], _pieces[i1][j1]);
  FieldCell& first = _index[i0][j0];
  FieldCell& second = _index[i1][j1];
  std::swap(first._color, second._color);
  std::swap(first._bonus, second._bonus);
  std::swap(first._hideTime, second._hideTime);
  std::swap(first._idleTimer, second._idleTimer);
  Assert(_index[i1][j1]._color >= EMPTY_CELL && _index[i1][j1]._locks == 0);
  Assert(_index[i0][j0]._color >= EMPTY_CELL && _index[i0][j0]._locks == 0);
}

void RifGameFieldControl::SetPieceAnimation(int column, int row, int kind) {
  FieldCell& cell = _index[column][row];
  if (cell._bonus != 0) {
    return;
  }
  ObjectSmartPointer<RifPiece> piece = _pieces[column][row];
  switch (kind) {
    case 0:
      piece->StopAnimation();
      break;
    case 1:
      // The timer is due only below 0, and starting the animation sets it back to _idlePeriod, so
      // repeated calls cannot restart it at once.
      if (cell._idleTimer < 0 && !piece->IsBusy()) {
        piece->StartAnimation(36, 71, 0, 0.0f, RifPiece::FPS);
        cell._idleTimer = _idlePeriod;
      }
      break;
    case 2:
      piece->StartAnimation(1, 35, 4, 0.0f, RifPiece::FPS);
      break;
    case 3:
      // The bounce grows with the fall speed up to five times the starting speed: with 0.15 and
      // 250, a speed of 600 gives 90, and anything from 1250 up gives 187.5. The speed must be
      // read before the next line resets it for the next fall.
      piece->StartAnimation(0, 0, 2, SOFT * std::min(cell._fallSpeed, 5 * _pieceSpeed), RifPiece::FPS);
      cell._fallSpeed = _pieceSpeed;
      break;
    case 4:
      piece->StartAnimation(1, 35, 0, 0.0f, RifPiece::FPS);
      break;
    default:
      break;
  }
}

void RifGameFieldControl::StartFieldAppear() {
  // The phases are cleared before the editor's early return, so no delays of an earlier wave
  // remain there.
  _appearWave._phases = StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS>(0.0f);
  // The editor shows its level at once.
  if (_fieldEditor != NULL && _fieldEditor->IsEditorMode()) {
    return;
  }
  StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> distances(UNREACHED);
  // A level without a single cell has nowhere to start the wave: every distance stays unreached,
  // so every phase comes out 0 and the clock still runs its usual course.
  bool anyCell = false;
  for (int x = 0; x < _sizeX && !anyCell; ++x) {
    for (int y = 0; y < _sizeY && !anyCell; ++y) {
      anyCell = IsCell(x, y);
    }
  }
  if (anyCell) {
    int x = 0;
    int y = 0;
    do {
      // Taking 0.001 off the size keeps the largest draw inside the grid: with 8 columns it gives
      // 7.999, cut to column 7.
      x = static_cast<int>(math::RandomNumber() * (1.0f / math::RANDOM_MAX) * (_sizeX - 0.001f));
      // Holes are drawn again until a cell comes up; without the anyCell test above, a level of
      // holes would loop forever.
      y = static_cast<int>(math::RandomNumber() * (1.0f / math::RANDOM_MAX) * (_sizeY - 0.001f));
    } while (!IsCell(x, y));
    SpreadAppearDistance(x, y, distances, 0.0f);
  }
  float largest = 0.0f;
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      if (IsCell(x, y) && distances[x][y] != UNREACHED) {
        largest = std::max(largest, distances[x][y]);
      }
    }
  }
  // Cells a hole cuts off from the start all show together, halfway through the wave.
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      // This needs the largest distance before it is halved below. If that is 6, the farthest
      // reached cell gets 3, and so does every position the wave never reached.
      distances[x][y] = (distances[x][y] == UNREACHED ? largest : distances[x][y]) * 0.5f;
    }
  }
  // The added 1 keeps the result at 0.5 or more, so the duration is not zero even for a single
  // cell.
  largest = (largest + 1.0f) * 0.5f;
  // A largest distance of 6 has become 3.5 here, which at 0.3 seconds a unit lasts 1.05 seconds;
  // the clock below is then given the remaining 1.45 of APPEAR_TOTAL.
  const float duration = largest * _appearWaveStep;
  _appearWave._largestDistance = largest;
  _appearSpeed = largest / duration;
  _appearWave._clock = ObjectSmartPointer<FlarePosition>(
      new FlarePosition(duration, true, 0.0f, 0.0f, std::max(0.0f, APPEAR_TOTAL - duration)));
  for (int x = 0; x < _sizeX; ++x) {
    for (int y = 0; y < _sizeY; ++y) {
      // The start cell has phase 0 and farther cells lie further below it, which is what delays
      // them.
      _appearWave._phases[x][y] = -distances[x][y];
    }
  }
}

void RifGameFieldControl::SpreadAppearDistance(int x, int y,
                                               StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS>& grid,
                                               float value) {
  // The strict comparison ends the recursion: the call with dx and dy both 0 brings an equal value
  // and returns, as do longer ways round. A cell may be lowered several times until its shortest
  // path is found.
  if (!IsCell(x, y) || !(grid[x][y] > value)) {
    return;
  }
  grid[x][y] = value;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      // A straight step costs 1 and a diagonal one about 1.41, so a cell three columns and one row
      // away gets about 3.41 when no hole is in the way.
      SpreadAppearDistance(x + dx, y + dy, grid, value + std::sqrt(static_cast<float>(dx * dx + dy * dy)));
    }
  }
}
