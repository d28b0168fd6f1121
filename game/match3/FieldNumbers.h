// FieldNumbers: what the parts of the match-three field share: the lightning bonus, the chip and bonus
// colours, a piece's size and frame rate, runs, the function keys, the level file, the rounding of scores.
#pragma once

#include <cmath>

#include "game/match3/RifPiece.h"

// The bonus kind of the lightning, and the last frame of its looping animation.
constexpr int LIGHTNING = 5;
constexpr int LIGHTNING_LAST_FRAME = 31;
// A bonus piece's colour is this plus its kind.
constexpr int BONUS_COLOR_BASE = 15;
// Frames per second of a piece's animations.
constexpr float PIECE_FPS = 40.0f;
// A piece's picture stands this far from its centre.
constexpr float HALF_PIECE = RifPiece::SIZE / 2.0f;
// Plain chips have colours up to this; bonus pieces have 16 and more.
constexpr int LAST_CHIP_COLOUR = 15;
inline bool IsChipColour(int colour) { return 0 <= colour && colour <= LAST_CHIP_COLOUR; }
// The colours that the chips of a level's bag or of a saved field may have.
constexpr int LARGEST_CHIP_COLOR = 8;
// A chip colour as a character of the level and saved files: '0'..'9' are the colours 0..9, any other
// character c the colour (code of c) - 55 ('A' is 10).
inline int DecodeChip(char c) { return '0' <= c && c <= '9' ? c - '0' : static_cast<unsigned char>(c) - 55; }
// The shortest run of one colour that clears.
constexpr int SHORTEST_RUN = 3;
// Windows virtual-key codes of the function keys of the developer's and the editor's commands.
constexpr int KEY_F1 = 0x70, KEY_F2 = 0x71, KEY_F3 = 0x72, KEY_F4 = 0x73, KEY_F5 = 0x74, KEY_F6 = 0x75;
// The levels, read by the field and written by its editor.
inline const char* const LEVEL_FILE = "VmLevels.xml";

// A score share rounded up to whole points.
inline int Ceil(float value) { return static_cast<int>(std::ceil(value)); }
