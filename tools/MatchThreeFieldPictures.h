// MatchThreeFieldPictures: the sample pictures the match-three field asks for by id: cell plates, locks, border tiles, arrows and glows.
#pragma once

#include <cstdint>

#include "SamplePictures.h"

namespace samples {

// Cell plates 44 × 44 by paint ("blue" plain, "silver", "golden"), each a plate of its colour inside a
// darker rim two pixels wide.
constexpr int FIELD_CELL_SIZE = 44;
constexpr uint32_t FIELD_BLUE_COLOR = 0xFF20407A;
constexpr uint32_t FIELD_SILVER_COLOR = 0xFFB8C0C8;
constexpr uint32_t FIELD_GOLDEN_COLOR = 0xFFE0B040;
// The lock sheet 176 × 256: tile columns 1 and 2 (44 pixels each) hold one and two bars across the
// cell, in the top and bottom 44 rows; the rest is transparent.
constexpr int FIELD_LOCKS_WIDTH = 176;
constexpr int FIELD_SHEET_HEIGHT = 256;
constexpr uint32_t FIELD_LOCK_COLOR = 0xFF604020;
// The border sheet 320 × 256: a light frame line on every 44-pixel tile edge.
constexpr int FIELD_SCOPE_WIDTH = 320;
constexpr uint32_t FIELD_SCOPE_COLOR = 0xFFD0D8E0;
// Glows 66 × 66 (drawn 11 pixels out from the cell): a soft disc.
constexpr int FIELD_GLOW_SIZE = 66;
// Arrows 32 × 32 pointing left, right, down and up; lock pieces 12 × 12.
constexpr int FIELD_ARROW_SIZE = 32;
constexpr uint32_t FIELD_ARROW_COLOR = 0xFFFFE040;
constexpr int FIELD_LOCK_PIECE_SIZE = 12;

// Every picture above, under "match3/".
NamedPictures MatchThreeFieldPictures();

}  // namespace samples
