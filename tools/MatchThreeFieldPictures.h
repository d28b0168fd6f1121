// MatchThreeFieldPictures: the sample pictures the match-three field asks for by id: cell plates, border tiles, arrows, the cell glow and the hint bubble.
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
constexpr int FIELD_SHEET_HEIGHT = 256;
// The border sheet 320 × 256 of 44-pixel tiles, each centred on a grid corner of the field: a light
// frame line FIELD_SCOPE_LINE pixels wide through the tile's middle, from the middle to each side along
// which the field's outline runs at such a corner (the tiles of the first FIELD_SCOPE_COLUMNS columns
// and FIELD_SCOPE_ROWS rows, counted from the sheet's top).
constexpr int FIELD_SCOPE_WIDTH = 320;
constexpr int FIELD_SCOPE_COLUMNS = 7;
constexpr int FIELD_SCOPE_ROWS = 4;
constexpr int FIELD_SCOPE_LINE = 4;
constexpr uint32_t FIELD_SCOPE_COLOR = 0xFFD0D8E0;
// The cell glow 66 × 66 (drawn 11 pixels out from the cell): a soft disc.
constexpr int FIELD_GLOW_SIZE = 66;
// Arrows 32 × 32 pointing left, right, down and up.
constexpr int FIELD_ARROW_SIZE = 32;
constexpr uint32_t FIELD_ARROW_COLOR = 0xFFFFE040;
// The field's hint bubble: a cap FIELD_HINT_WIDTH × HINT_CAP_HEIGHT and a body FIELD_HINT_WIDTH ×
// HINT_BODY_HEIGHT above it, one plate of the hint panel's body colour framed by its rim colour, with no
// rim where the two meet. The field wraps a hint to 240 pixels and
// centres it 136 pixels right of the bubble's corner, so the bubble is twice that wide: the text
// stands in its middle with 16 pixels to spare on either side.
constexpr int FIELD_HINT_WIDTH = 272;

// Every picture above, under "match3/".
NamedPictures MatchThreeFieldPictures();

}  // namespace samples
