// MatchThreeFieldPictures: drawing the match-three field's cell plates, border tiles, arrows, cell glow, hint bubble and the eye.
#include "MatchThreeFieldPictures.h"

#include <cstdlib>
#include <string>

namespace samples {

namespace {

// The rim is the plate's colour at half brightness.
Picture CellPlate(uint32_t color) { return RimmedPlate(FIELD_CELL_SIZE, FIELD_CELL_SIZE, color, 2, HalfBright(color)); }

// The arms of the frame line that a border tile draws from its middle (the grid corner it is centred
// on) towards its sides, by the tile's column and row in the sheet: the field's outline runs along the
// sides where a cell meets no cell.
enum ScopeArm { ARM_LEFT = 1, ARM_RIGHT = 2, ARM_DOWN = 4, ARM_UP = 8 };
int ScopeArms(int column, int row) {
  static const int ARMS[FIELD_SCOPE_ROWS][FIELD_SCOPE_COLUMNS] = {
      {0, 0, 0, 0, 0, ARM_RIGHT | ARM_DOWN, ARM_LEFT | ARM_DOWN},
      {0, ARM_RIGHT | ARM_DOWN, ARM_LEFT | ARM_RIGHT, ARM_LEFT | ARM_DOWN, 0, ARM_RIGHT | ARM_UP, ARM_LEFT | ARM_UP},
      {0, ARM_UP | ARM_DOWN, 0, ARM_UP | ARM_DOWN, 0, 0, 0},
      {0, ARM_RIGHT | ARM_UP, ARM_LEFT | ARM_RIGHT, ARM_LEFT | ARM_UP, 0, 0, 0}};
  return column < FIELD_SCOPE_COLUMNS && row < FIELD_SCOPE_ROWS ? ARMS[row][column] : 0;
}

Picture ScopeSheet() {
  return DrawPicture(FIELD_SCOPE_WIDTH, FIELD_SHEET_HEIGHT, [](int x, int y) {
    // Tile rows are counted from the sheet's top edge down: row r holds the pixels y (counted upward)
    // from 212 - 44 r to 255 - 44 r.
    const int fromTop = FIELD_SHEET_HEIGHT - 1 - y;
    const int arms = ScopeArms(x / FIELD_CELL_SIZE, fromTop / FIELD_CELL_SIZE);
    const int tileX = x % FIELD_CELL_SIZE;
    const int tileY = FIELD_CELL_SIZE - 1 - fromTop % FIELD_CELL_SIZE;
    const int low = FIELD_CELL_SIZE / 2 - FIELD_SCOPE_LINE / 2;
    const int high = low + FIELD_SCOPE_LINE - 1;
    const bool across = tileY >= low && tileY <= high;
    const bool along = tileX >= low && tileX <= high;
    const bool horizontal = ((arms & ARM_LEFT) != 0 && tileX <= high) || ((arms & ARM_RIGHT) != 0 && tileX >= low);
    const bool vertical = ((arms & ARM_DOWN) != 0 && tileY <= high) || ((arms & ARM_UP) != 0 && tileY >= low);
    return (across && horizontal) || (along && vertical) ? FIELD_SCOPE_COLOR : CLEAR;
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

// A plate of the bubble: the cap is its foot and the body stands on it, so the cap has no rim along its
// top and the body none along its bottom, and both have the body's colour: the bubble reads as one plate
// however far its body is stretched.
Picture FieldHintPlate(int height, bool isCap) {
  return DrawPicture(FIELD_HINT_WIDTH, height, [height, isCap](int x, int y) {
    const bool side = x < 2 || x >= FIELD_HINT_WIDTH - 2;
    const bool end = isCap ? y < 2 : y >= height - 2;
    return side || end ? HINT_RIM_COLOR : HINT_BODY_COLOR;
  });
}

// The almond is as high as the picture in its middle and closes to a point at either end; the rim runs
// along its edge, inside it.
Picture EyePicture() {
  return DrawPicture(FIELD_EYE_WIDTH, FIELD_EYE_HEIGHT, [](int x, int y) {
    const float halfWidth = FIELD_EYE_WIDTH / 2.0f;
    const float dx = static_cast<float>(x) + 0.5f - halfWidth;
    const float dy = static_cast<float>(y) + 0.5f - FIELD_EYE_HEIGHT / 2.0f;
    const float across = dx / halfWidth;
    const float reach = FIELD_EYE_HEIGHT / 2.0f * (1.0f - across * across);
    const float off = dy < 0 ? -dy : dy;
    if (off > reach) {
      return CLEAR;
    }
    if (off > reach - 2.0f) {
      return FIELD_EYE_RIM_COLOR;
    }
    const float distance = dx * dx + dy * dy;
    if (distance < FIELD_EYE_PUPIL * FIELD_EYE_PUPIL) {
      return FIELD_EYE_PUPIL_COLOR;
    }
    return distance < FIELD_EYE_IRIS * FIELD_EYE_IRIS ? FIELD_EYE_IRIS_COLOR : FIELD_EYE_WHITE_COLOR;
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
  pictures.push_back({"match3/field_hint_cap.png", FieldHintPlate(HINT_CAP_HEIGHT, true)});
  pictures.push_back({"match3/field_hint_body.png", FieldHintPlate(HINT_BODY_HEIGHT, false)});
  pictures.push_back({"match3/hint_eye.png", EyePicture()});
  return pictures;
}

}  // namespace samples
