// FieldCell: one cell of the match-three grid, the values of its colour and the kinds of its bonus.
#pragma once

// A cell that belongs to the field but holds no piece.
constexpr int EMPTY_CELL = -1;
// A grid position that is not part of the level (a hole in its shape); never drawn, matched or filled.
constexpr int NO_CELL = -2;

// The top of the range of colour values kept for chips: bonus pieces have 16 and more, and never
// match a chip.
constexpr int CHIP_COLOR_CEILING = 15;
inline bool IsChipColor(int color) { return 0 <= color && color <= CHIP_COLOR_CEILING; }
// The last colour a level plays with (0 to this, one chip prototype each): the chips of a level's bag or
// of a saved field.
constexpr int LAST_PLAYABLE_CHIP_COLOR = 8;

// The bonus kinds of a cell's _bonus; 0 is none. The bombs are the kinds below the lightning.
constexpr int FIRE_CRACKER = 1;
constexpr int BLACK_BOMB = 2;
constexpr int DYNAMITE = 3;
constexpr int NUKE = 4;
constexpr int LIGHTNING = 5;
// A bonus piece's colour is this plus its kind, so it lies above every chip colour.
constexpr int BONUS_COLOR_BASE = CHIP_COLOR_CEILING;

// The grid's bounds: columns and rows a level may have.
constexpr int MAX_FIELD_COLUMNS = 15;
constexpr int MAX_FIELD_ROWS = 13;

// _color, _bonus, _hideTime, _idleTimer (and the cell's piece) travel with the piece when two cells
// swap; _born, _locks, _paint and _fallSpeed belong to the place. A NO_CELL has no locks, paint or
// bonus; an EMPTY_CELL no locks or bonus; _bonus > 0 exactly when _color = BONUS_COLOR_BASE + _bonus.
struct FieldCell {
  bool _born = false;      // new pieces enter the field here
  int _color = NO_CELL;    // NO_CELL, EMPTY_CELL, a chip colour 0..8, or 16..20 for a bonus piece
  int _locks = 0;          // 0..2 locks over the piece
  int _paint = 0;          // 0 plain, 1 silver, 2 golden
  float _hideTime = 0.0f;  // seconds the piece takes to vanish when cleared
  float _idleTimer = 0.0f; // seconds to the piece's next idle animation; negative when it is due
  float _fallSpeed = 0.0f; // pixels per second with which the next fall out of this cell starts
  int _bonus = 0;          // 0 none, 1 firecracker, 2 black bomb, 3 dynamite, 4 nuke, 5 lightning
};
