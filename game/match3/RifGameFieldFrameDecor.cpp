// RifGameFieldControl: the decoration around the field's frame, placed from the shape of the level's cells.
#include <cmath>
#include <string>
#include <vector>

#include "app/RenderDevice.h"
#include "core/Random.h"
#include "game/match3/RifGameFieldControl.h"
#include "graphics/ResourceManager.h"
#include "graphics/Texture.h"

namespace {

// Ornaments stand this far off the cells they decorate.
const int ORNAMENT_GAP = 8;
// Ornaments whose top lies this close to the point above the screen's top centre would crowd it.
const float CROWDED_X = 400.0f;
const float CROWDED_Y = 733.0f;
const float CROWDED_RADIUS = 200.0f;

// Comparing with 0 rather than 1 also works for negative odd numbers, whose remainder is -1.
bool IsOdd(int number) { return number % 2 != 0; }

// The kind's picture, or its second variant when the generator gives an even number.
UsingPointer<Texture> VariantOf(int kind) {
  // Kind 1 gives "scope_decor1" for an odd number and "scope_decor12" for an even one.
  std::string id = "scope_decor" + std::to_string(kind);
  if (!IsOdd(math::RandomNumber())) {
    id += "2";
  }
  return Core::resourceManager.GetTexture(id);
}

float Distance(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

int WidthOf(const UsingPointer<Texture>& texture) { return texture->GetRectangle().width; }

void AddOrnament(std::vector<FrameOrnament>& ornaments, int x, int y, bool mirrored,
                 const UsingPointer<Texture>& texture) {
  FrameOrnament ornament;
  ornament.x = x;
  ornament.y = y;
  ornament.mirrored = mirrored;
  ornament.texture = texture;
  ornaments.push_back(ornament);
}

// Nothing crowds the top centre of the screen, and no two ornaments stand closer than two cells: of two
// such, the earlier one stays.
void ThinOut(std::vector<FrameOrnament>& ornaments, int cell) {
  // Ornaments are only flagged here and removed at the end, so indexes stay valid. Those near the
  // top centre are flagged first, so that none of them can push out a neighbour.
  std::vector<bool> dropped(ornaments.size(), false);
  for (size_t k = 0; k < ornaments.size(); ++k) {
    const FrameOrnament& ornament = ornaments[k];
    const float top = static_cast<float>(ornament.y + ornament.texture->GetRectangle().height);
    dropped[k] = Distance(static_cast<float>(ornament.x), top, CROWDED_X, CROWDED_Y) <= CROWDED_RADIUS;
  }
  for (size_t k = 0; k < ornaments.size(); ++k) {
    if (dropped[k]) {
      continue;
    }
    for (size_t later = k + 1; later < ornaments.size(); ++later) {
      // A dropped ornament drops nothing itself. With cells of 40 and ornaments at x = 0, 60 and
      // 120 on one height, the second goes and the third stays, being 120 from the first; a
      // distance of exactly 80 is allowed.
      if (!dropped[later] && Distance(static_cast<float>(ornaments[k].x), static_cast<float>(ornaments[k].y),
                                      static_cast<float>(ornaments[later].x),
                                      static_cast<float>(ornaments[later].y)) < 2.0f * cell) {
        dropped[later] = true;
      }
    }
  }
  std::vector<FrameOrnament> kept;
  for (size_t k = 0; k < ornaments.size(); ++k) {
    if (!dropped[k]) {
      kept.push_back(ornaments[k]);
    }
  }
  ornaments.swap(kept);
}

}  // namespace

// The order of these calls is a ranking, because ThinOut keeps the earlier of two close ornaments:
// top, sides, rows, then notches. The stored places are absolute, so they hold only while the
// field stays where it is.
void RifGameFieldControl::BuildFieldFrameDecor() {
  _frameOrnaments.clear();
  // The places are those of the field's corner moved one pixel down and left.
  const Point absolute = GetAbsolutePosition();
  const Point corner(absolute.x - 1, absolute.y - 1);
  AddTopOrnament(corner);
  AddSideOrnaments(corner);
  AddRowOrnaments(corner);
  for (int c = 0; c < _sizeX; ++c) {
    for (int r = 0; r < _sizeY; ++r) {
      AddNotchOrnament(c, r, corner);
    }
  }
  ThinOut(_frameOrnaments, _cellSize);
}

void RifGameFieldControl::AddTopOrnament(const Point& corner) {
  int d = 0;
  while (d < _sizeX && !IsCell(d, 0)) {
    ++d;
  }
  int m = d + 1;
  while (m < _sizeX && IsCell(m, 0)) {
    ++m;
  }
  // Only the first run of cells in row 0 counts, from d up to but not including m. It needs at
  // least three cells and must be centred: in 9 columns, d = 3 and m = 6 add up to 9. An empty row
  // gives m - d = 1 and fails.
  if (m - d > 2 && d + m == _sizeX) {
    UsingPointer<Texture> texture = VariantOf(1);
    const bool mirrored = IsOdd(math::RandomNumber());
    AddOrnament(_frameOrnaments, static_cast<int>((GetCellX(d) + GetCellX(m)) / 2 + corner.x),
                static_cast<int>(corner.y + GetCellY(-1) + ORNAMENT_GAP), mirrored, texture);
  }
}

void RifGameFieldControl::AddSideOrnaments(const Point& corner) {
  for (int side = 0; side < 2 && _sizeX > 0; ++side) {
    const int column = side == 0 ? 0 : _sizeX - 1;
    int first = 0;
    while (first < _sizeY && !IsCell(column, first)) {
      ++first;
    }
    int end = first + 1;
    while (end < _sizeY && IsCell(column, end)) {
      ++end;
    }
    // The column's first run needs at least four cells; a column without cells gives a difference
    // of 1 and gets nothing.
    if (end - first > 3) {
      UsingPointer<Texture> texture = Core::resourceManager.GetTexture("scope_decor7");
      // An ornament's x is the middle of its picture, so half the width is added to the gap to
      // keep the near edge, not the middle, ORNAMENT_GAP away from the column.
      const int halfWidth = WidthOf(texture) / 2;
      const int y = static_cast<int>(corner.y + (GetCellY(first) + GetCellY(end)) / 2);
      if (side == 0) {
        AddOrnament(_frameOrnaments, static_cast<int>(corner.x + GetCellX(0) - ORNAMENT_GAP - halfWidth), y, true,
                    texture);
      } else {
        AddOrnament(_frameOrnaments,
                    static_cast<int>(halfWidth + corner.x + _cellSize + GetCellX(_sizeX - 1) + ORNAMENT_GAP), y,
                    false, texture);
      }
    }
  }
}

void RifGameFieldControl::AddRowOrnaments(const Point& corner) {
  for (int r = 0; r < _sizeY; ++r) {
    int first = 0;
    while (first < _sizeX && !IsCell(first, r)) {
      ++first;
    }
    if (first == _sizeX) {
      continue;
    }
    int end = first + 1;
    while (end < _sizeX && IsCell(end, r)) {
      ++end;
    }
    bool covered = false;
    for (int c = first - 1; c <= end + 1; ++c) {
      covered = covered || IsCell(c, r - 1);
    }
    if (covered) {
      continue;
    }
    // A run of two is decorated wherever it lies, a longer one only off centre. In 9 columns,
    // cells 2 to 4 give 2 + 5 = 7 and qualify, while cells 3 to 5 give 9 and do not; in row 0 that
    // centred run belongs to AddTopOrnament.
    if (end - first == 2 || (end - first > 2 && first + end != _sizeX)) {
      UsingPointer<Texture> texture = VariantOf(5);
      const bool mirrored = IsOdd(math::RandomNumber());
      AddOrnament(_frameOrnaments, static_cast<int>((GetCellX(first) + GetCellX(end)) / 2 + corner.x),
                  static_cast<int>(corner.y + GetCellY(r) + _cellSize + ORNAMENT_GAP), mirrored, texture);
    }
  }
}

// The neighbours of one position choose its ornament. The branches are tried in order and the
// first match wins, so a position gets at most one. Row numbers grow downwards, so r - 1 is the
// row above.
void RifGameFieldControl::AddNotchOrnament(int c, int r, const Point& corner) {
  const int cell = _cellSize;
  const float x0 = corner.x + GetCellX(c) + cell / 2;
  const float y0 = corner.y + GetCellY(r) + ORNAMENT_GAP;
  const int y = static_cast<int>(y0);
  const bool missing = !IsCell(c, r);
  const bool above = IsCell(c, r - 1);
  const bool below = IsCell(c, r + 1);
  const bool left = IsCell(c - 1, r);
  const bool right = IsCell(c + 1, r);
  // x of a picture w wide standing against the right side of the position, or the left side.
  auto againstRight = [&](int w) { return static_cast<int>(x0 + cell / 2 - w / 2 - ORNAMENT_GAP); };
  // For cells of 40 and a picture 30 wide this gives x0 + 3: the picture starts at x0 - 12, which
  // is 8 from the position's left side at x0 - 20.
  auto againstLeft = [&](int w) { return static_cast<int>(x0 + w / 2 - cell / 2 + ORNAMENT_GAP); };
  auto add = [this](int x, int y, bool mirrored, const UsingPointer<Texture>& texture) {
    AddOrnament(_frameOrnaments, x, y, mirrored, texture);
  };
  if (missing && left && right && above && below) {
    UsingPointer<Texture> texture = VariantOf(6);
    // A hole closed on four sides has its picture against the right side in the left half of the
    // field and against the left side otherwise.
    const bool mirrored = c < _sizeX / 2;
    add(mirrored ? againstRight(WidthOf(texture)) : againstLeft(WidthOf(texture)), y, mirrored, texture);
  } else if (missing && !above && below && IsCell(c + 1, r - 1) && right) {
    // The wall on the right is at least two cells high here, since the cell diagonally above is
    // present too.
    UsingPointer<Texture> texture = VariantOf(2);
    add(againstRight(WidthOf(texture)), y, false, texture);
  } else if (missing && !above && below && IsCell(c - 1, r - 1) && left) {
    UsingPointer<Texture> texture = VariantOf(2);
    add(againstLeft(WidthOf(texture)), y, true, texture);
  } else if (missing && below && !above && !left && right) {
    // The branches above have taken the higher walls, so this step is one cell high with the other
    // side open.
    UsingPointer<Texture> texture = VariantOf(3);
    add(againstRight(WidthOf(texture)), y, false, texture);
  } else if (missing && below && !above && !right && left) {
    UsingPointer<Texture> texture = VariantOf(3);
    add(againstLeft(WidthOf(texture)), y, true, texture);
  } else if (missing && below && !above && !left && !right && !IsCell(c - 1, r + 1) && !IsCell(c + 1, r + 1)) {
    // The cell below stands alone in its row's neighbourhood, so the picture goes centred on top
    // of it.
    add(static_cast<int>(x0), y, false, VariantOf(4));
  } else if (r == 0 && !missing && !left && !right) {
    // The same lone cell in row 0 has no position above it that the loop visits, so it is handled
    // from the cell itself.
    add(static_cast<int>(x0), static_cast<int>(corner.y + GetCellY(-1) + ORNAMENT_GAP), false, VariantOf(4));
  }
}

void RifGameFieldControl::DrawFrameDecor() {
  for (const FrameOrnament& ornament : _frameOrnaments) {
    Render::device.PushMatrix();
    Render::device.Translate(static_cast<float>(ornament.x), static_cast<float>(ornament.y), 0.0f);
    if (ornament.mirrored) {
      // The turn about the vertical axis mirrors the picture in place, because it is drawn centred
      // on the translated origin.
      Render::device.Rotate(&RenderDevice::Y_AXIS, 180.0f);
    }
    ornament.texture->Draw(-(ornament.texture->GetRectangle().width / 2), 0);
    // Restoring the matrix keeps one ornament's shift and turn from carrying over to the next.
    Render::device.PopMatrix();
  }
}
