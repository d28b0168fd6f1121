// MatchThreeFieldPictures: drawing the match-three field's cell plates, border tiles, arrows, cell glow and hint bubble.
#include "MatchThreeFieldPictures.h"

#include <cstdlib>
#include <string>

namespace samples {

namespace {

const uint32_t CLEAR = 0x00000000;

Picture CellPlate(uint32_t color) {
  // The rim is the plate's colour at half brightness.
  const uint32_t rim = 0xFF000000u | ((color >> 1) & 0x007F7F7Fu);
  return DrawPicture(FIELD_CELL_SIZE, FIELD_CELL_SIZE, [color, rim](int x, int y) {
    const bool onRim = x < 2 || y < 2 || x >= FIELD_CELL_SIZE - 2 || y >= FIELD_CELL_SIZE - 2;
    return onRim ? rim : color;
  });
}

Picture ScopeSheet() {
  return DrawPicture(FIELD_SCOPE_WIDTH, FIELD_SHEET_HEIGHT, [](int x, int y) {
    const bool onEdge = x % FIELD_CELL_SIZE < 2 || (FIELD_SHEET_HEIGHT - 1 - y) % FIELD_CELL_SIZE < 2;
    return onEdge ? FIELD_SCOPE_COLOR : CLEAR;
  });
}

Picture Glow(uint32_t color) {
  return DrawPicture(FIELD_GLOW_SIZE, FIELD_GLOW_SIZE, [color](int x, int y) {
    const float dx = static_cast<float>(x) - 32.5f;
    const float dy = static_cast<float>(y) - 32.5f;
    return dx * dx + dy * dy < 31.0f * 31.0f ? color : CLEAR;
  });
}

// direction: 0 left, 1 right, 2 down, 3 up; the point of the triangle on that side.
Picture Arrow(int direction) {
  return DrawPicture(FIELD_ARROW_SIZE, FIELD_ARROW_SIZE, [direction](int x, int y) {
    int along = x;   // from the point backwards
    int across = y;
    if (direction == 1) {
      along = FIELD_ARROW_SIZE - 1 - x;
    } else if (direction == 2) {
      along = y;
      across = x;
    } else if (direction == 3) {
      along = FIELD_ARROW_SIZE - 1 - y;
      across = x;
    }
    return std::abs(2 * across - (FIELD_ARROW_SIZE - 1)) <= along ? FIELD_ARROW_COLOR : CLEAR;
  });
}

Picture FieldHintPlate(int height, uint32_t fill) {
  return DrawPicture(FIELD_HINT_WIDTH, height, [height, fill](int x, int y) {
    const bool rim = x < 2 || y < 2 || x >= FIELD_HINT_WIDTH - 2 || y >= height - 2;
    return rim ? HINT_RIM_COLOR : fill;
  });
}

}  // namespace

NamedPictures MatchThreeFieldPictures() {
  NamedPictures pictures;
  pictures.push_back({"match3/cell_glow.png", Glow(0xFFFFFFC0)});
  pictures.push_back({"match3/silver.png", CellPlate(FIELD_SILVER_COLOR)});
  pictures.push_back({"match3/golden.png", CellPlate(FIELD_GOLDEN_COLOR)});
  pictures.push_back({"match3/blue.png", CellPlate(FIELD_BLUE_COLOR)});
  pictures.push_back({"match3/scope.png", ScopeSheet()});
  const char* const arrows[] = {"left_arrow", "right_arrow", "down_arrow", "up_arrow"};
  for (int direction = 0; direction < 4; ++direction) {
    pictures.push_back({std::string("match3/") + arrows[direction] + ".png", Arrow(direction)});
  }
  pictures.push_back({"match3/field_hint_cap.png", FieldHintPlate(HINT_CAP_HEIGHT, HINT_CAP_COLOR)});
  pictures.push_back({"match3/field_hint_body.png", FieldHintPlate(HINT_BODY_HEIGHT, HINT_BODY_COLOR)});
  return pictures;
}

}  // namespace samples
