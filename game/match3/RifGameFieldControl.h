// RifGameFieldControl: the match-three field's grid of cells and pieces, its grid queries and its appear wave.
#pragma once

#include <vector>

#include "core/DynamicArray2D.h"
#include "core/ObjectSmartPointer.h"
#include "core/StaticArray2D.h"
#include "game/match3/FieldCell.h"
#include "game/match3/RifPiece.h"
#include "graphics/FlarePosition.h"
#include "gui/Control.h"
#include "gui/MessageReceiver.h"
#include "gui/MousePosRememberer.h"

// Cells are (column, row), indexed [x][y], with column 0 at the left and row 0 the top row; only
// the first _sizeX columns and _sizeY rows belong to the level. Pixel positions are relative to the
// field's position, which is the level's lower-left corner, y up.
class RifGameFieldControl : public Control, public MessageReceiver, public MousePosRememberer {
 public:
  ~RifGameFieldControl() noexcept(false) override = default;

  // The program-wide starting fall speed of a piece in pixels per second (250 until "ini.xml" sets it).
  static float GetPieceSpeed() { return _pieceSpeed; }
  static void SetPieceSpeed(float speed) { _pieceSpeed = speed; }

  // Inside the level and not a hole.
  bool IsCell(int x, int y) const;
  // The pixel position of the lower-left corner of a piece in column i, row j.
  float GetCellX(int i) const;
  float GetCellY(int j) const;
  // The cell is born, or one of the three positions above it is a lock-free cell reachable from a
  // born cell; the cell's own locks and colour do not matter.
  bool IsReachableFromBorn(int x, int y) const;
  // Some empty cell can be reached by new pieces.
  bool HasRefillableEmptyCell() const;
  // How gravity sees a position: -4 blocked (outside, a hole, locked, or busy), -3 a piece at rest,
  // -5 an empty born cell at rest, -1 an empty cell without a move.
  int GetFallState(int x, int y) const;
  // Exchanges the pieces with their colour, bonus, hide time and idle timer; born, locks, paint
  // and fall speed stay with their cells. Both cells must exist and be lock-free.
  void SwapCells(int i0, int j0, int i1, int j1);
  // Kind 0 stop, 1 idle (when due and the piece is free), 2 selected, 3 landing bounce, 4 pulse;
  // a bonus cell is left alone.
  void SetPieceAnimation(int column, int row, int kind);
  // The field fades in cell by cell, in a wave from a random cell.
  void StartFieldAppear();

  // Gravity and refill.
  // Puts a new piece of a colour into the cell with these locks and paint; its timers and fall speed
  // start anew and its born flag stays. A random colour is drawn from the level's colours, refusing
  // one that would make three in a row with the two cells above or the two to the left.
  void CreatePiece(int column, int row, int locks, int paint, bool randomColour, int color);
  // One settling step: every piece at rest above a gap falls one cell, empty born cells get new
  // pieces, and pieces slide diagonally into gaps that nothing above will fill, one slide per pass,
  // bottom row first. Moving pieces are left alone, so none is moved twice at once.
  void ApplyGravity();
  // Some existing cell straight or diagonally above is born or itself fed from above.
  bool IsFedFromAbove(int column, int row) const;
  // Every existing cell becomes born exactly when nothing above can feed it.
  void ResetBornCells();

 protected:
  // The appear wave: a once-only clock and every cell's phase (0 or less; nearer the start cell
  // nearer 0, so it shows first).
  struct AppearWave {
    ObjectSmartPointer<FlarePosition> _clock;
    float _largestDistance = 0.0f;  // of the last wave, in half cells, plus a half
    StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> _phases;
  };

  struct BareField {};
  // The bases from "position" and "messageReceiver" and every member at its default, with no level
  // (0 columns and rows): where each construction of the field starts.
  RifGameFieldControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe, BareField);

  // Draws the time between two idle animations anew, between 30 and 45 seconds.
  void ChooseIdleInterval();
  // Lowers the distance of (x, y) to value where that is shorter, and spreads on to the eight
  // neighbours; positions outside the level and holes stop it.
  void SpreadAppearDistance(int x, int y, StaticArray2D<float, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS>& grid, float value);

  // Tuning values: seconds unless marked.
  float SOFT;              // landing bounce factor of the fall speed
  float HIDE_TIME;         // a cleared piece vanishes in this time
  float CHANGE_CELL_D;     // pixels of drag that choose a neighbour
  float TIME_FOR_NEXT;
  float _idlePeriod;       // shortest time between two idle animations of one piece
  float TIME_BEFORE_HELP;
  float EXCHANGE_TIME;     // duration of a swap
  float DELTA_SPEED;       // extra starting fall speed per row, pixels per second
  float ONE_EXPLOID_TIME;
  float _appearWaveStep;   // seconds of the appear wave per unit of distance
  int _cellSize;           // pixels per cell in both directions
  int TOO_LITTLE_PIECES;
  int TO_LIGHNING_ENOUGH;

  // One prototype per chip colour 0..8 and per bonus kind 1..5 (index kind - 1).
  std::vector<ObjectSmartPointer<RifPiece>> _chipPrototypes;
  std::vector<ObjectSmartPointer<RifPiece>> _bonusPrototypes;
  // [x][y] over the level; every position, holes included, holds a piece object.
  DynamicArray2D<ObjectSmartPointer<RifPiece>> _pieces;
  StaticArray2D<FieldCell, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> _index;
  float _idleInterval;       // seconds, 30..45
  float _idleIntervalClock;  // seconds
  int _sizeX;                // columns of the level, <= 15
  int _sizeY;                // rows of the level, <= 13
  AppearWave _appearWave;
  float _appearSpeed;        // distance per second of the last wave

  // Gravity and refill: the level's colours, in the order of its chip set, and the cache of a known
  // possible move, which anything that moves a piece clears.
  std::vector<int> _chips;
  bool _possibleMoveKnown = false;

 private:
  // For every position of the level: IsReachableFromBorn.
  StaticArray2D<bool, MAX_FIELD_COLUMNS, MAX_FIELD_ROWS> ReachableFromBorn() const;

  static float _pieceSpeed;
};
