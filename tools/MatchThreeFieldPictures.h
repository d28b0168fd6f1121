// MatchThreeFieldPictures: the sample pictures the match-three field asks for by id: cell plates, border tiles, arrows, the cell glow, the hint bubble and the eye its "eye" hint points at.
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
// The eye in the match-three screen's top-left corner, at which the "eye" hint's arrow points:
// FIELD_EYE_WIDTH × FIELD_EYE_HEIGHT, a white almond in a dark rim two pixels wide, with a blue iris of
// radius FIELD_EYE_IRIS and a black pupil of radius FIELD_EYE_PUPIL in its middle.
constexpr int FIELD_EYE_WIDTH = 48;
constexpr int FIELD_EYE_HEIGHT = 32;
constexpr float FIELD_EYE_IRIS = 10.0f;
constexpr float FIELD_EYE_PUPIL = 4.5f;
constexpr uint32_t FIELD_EYE_WHITE_COLOR = 0xFFF4F4EC;
constexpr uint32_t FIELD_EYE_IRIS_COLOR = 0xFF2A70C0;
constexpr uint32_t FIELD_EYE_PUPIL_COLOR = 0xFF101018;
constexpr uint32_t FIELD_EYE_RIM_COLOR = 0xFF303040;

// Every picture above, under "match3/".
NamedPictures MatchThreeFieldPictures();

}  // namespace samples
