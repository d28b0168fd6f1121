// RifGameFieldControl: the decoration around the field's frame, placed from the shape of the level's cells.
#include <cmath>
#include <string>
#include <vector>

#include "app/RenderDevice.h"
#include "core/Random.h"
#include "game/match3/RifGameFieldControl.h"
#include "graphics/ResourceManager.h"

namespace {

const D3DXVECTOR3 Y_AXIS(0.0f, 1.0f, 0.0f);
// Ornaments stand this far off the cells they decorate.
const int ORNAMENT_GAP = 8;
// Ornaments whose top lies this close to the point above the screen's top centre would crowd it.
const float CROWDED_X = 400.0f;
const float CROWDED_Y = 733.0f;
const float CROWDED_RADIUS = 200.0f;

bool IsOdd(int number) { return number % 2 != 0; }

// The kind's picture, or its second variant when the generator gives an even number.
UsingPointer<Texture> VariantOf(int kind) {
  std::string id = "scope_decor" + std::to_string(kind);
  if (!IsOdd(math::RandomNumber())) {
    id += "2";
  }
  return Core::resourceManager.GetTexture(id);
}

float Distance(float x0, float y0, float x1, float y1) { return std::hypot(x1 - x0, y1 - y0); }

}  // namespace

void RifGameFieldControl::BuildFieldFrameDecor() {
  _frameOrnaments.clear();
  // The places are those of the field's corner moved one pixel down and left.
  const Point absolute = GetAbsolutePosition();
  const int ax = absolute.x - 1;
  const int ay = absolute.y - 1;
  const int cell = _cellSize;
  auto E = [this](int c, int r) { return IsCell(c, r); };
  auto X = [this](int c) { return GetCellX(c); };
  auto Y = [this](int r) { return GetCellY(r); };
  auto add = [this](int x, int y, bool mirrored, const UsingPointer<Texture>& texture) {
    FrameOrnament ornament;
    ornament.x = x;
    ornament.y = y;
    ornament.mirrored = mirrored;
    ornament.texture = texture;
    _frameOrnaments.push_back(ornament);
  };
  auto widthOf = [](const UsingPointer<Texture>& texture) { return texture->GetRectangle().width; };

  // The top edge's first run, when it is centred and longer than two cells.
  int d = 0;
  while (d < _sizeX && !E(d, 0)) {
    ++d;
  }
  int m = d + 1;
  while (m < _sizeX && E(m, 0)) {
    ++m;
  }
  if (m - d > 2 && d + m == _sizeX) {
    UsingPointer<Texture> texture = VariantOf(1);
    const bool mirrored = IsOdd(math::RandomNumber());
    add(static_cast<int>((X(d) + X(m)) / 2 + ax), static_cast<int>(ay + Y(-1) + ORNAMENT_GAP), mirrored, texture);
  }

  // The first run of each side column, when longer than three rows.
  for (int side = 0; side < 2 && _sizeX > 0; ++side) {
    const int column = side == 0 ? 0 : _sizeX - 1;
    int first = 0;
    while (first < _sizeY && !E(column, first)) {
      ++first;
    }
    int end = first + 1;
    while (end < _sizeY && E(column, end)) {
      ++end;
    }
    if (end - first > 3) {
      UsingPointer<Texture> texture = Core::resourceManager.GetTexture("scope_decor7");
      const int halfWidth = widthOf(texture) / 2;
      const int y = static_cast<int>(ay + (Y(first) + Y(end)) / 2);
      if (side == 0) {
        add(static_cast<int>(ax + X(0) - ORNAMENT_GAP - halfWidth), y, true, texture);
      } else {
        add(static_cast<int>(halfWidth + ax + cell + X(_sizeX - 1) + ORNAMENT_GAP), y, false, texture);
      }
    }
  }

  // The first run of every row whose top nothing covers.
  for (int r = 0; r < _sizeY; ++r) {
    int first = 0;
    while (first < _sizeX && !E(first, r)) {
      ++first;
    }
    if (first == _sizeX) {
      continue;
    }
    int end = first + 1;
    while (end < _sizeX && E(end, r)) {
      ++end;
    }
    bool covered = false;
    for (int c = first - 1; c <= end + 1; ++c) {
      covered = covered || E(c, r - 1);
    }
    if (covered) {
      continue;
    }
    if (end - first == 2 || (end - first > 2 && first + end != _sizeX)) {
      UsingPointer<Texture> texture = VariantOf(5);
      const bool mirrored = IsOdd(math::RandomNumber());
      add(static_cast<int>((X(first) + X(end)) / 2 + ax), static_cast<int>(ay + Y(r) + cell + ORNAMENT_GAP), mirrored,
          texture);
    }
  }

  // Notches and holes: the first rule that matches a position places one picture.
  for (int c = 0; c < _sizeX; ++c) {
    for (int r = 0; r < _sizeY; ++r) {
      const float x0 = ax + X(c) + cell / 2;
      const float y0 = ay + Y(r) + ORNAMENT_GAP;
      const int y = static_cast<int>(y0);
      const bool missing = !E(c, r);
      const bool above = E(c, r - 1);
      const bool below = E(c, r + 1);
      const bool left = E(c - 1, r);
      const bool right = E(c + 1, r);
      // x of a picture w wide standing against the right side of the position, or the left side.
      auto againstRight = [&](int w) { return static_cast<int>(x0 + cell / 2 - w / 2 - ORNAMENT_GAP); };
      auto againstLeft = [&](int w) { return static_cast<int>(x0 + w / 2 - cell / 2 + ORNAMENT_GAP); };
      if (missing && left && right && above && below) {
        UsingPointer<Texture> texture = VariantOf(6);
        const bool mirrored = c < _sizeX / 2;
        add(mirrored ? againstRight(widthOf(texture)) : againstLeft(widthOf(texture)), y, mirrored, texture);
      } else if (missing && !above && below && E(c + 1, r - 1) && right) {
        UsingPointer<Texture> texture = VariantOf(2);
        add(againstRight(widthOf(texture)), y, false, texture);
      } else if (missing && !above && below && E(c - 1, r - 1) && left) {
        UsingPointer<Texture> texture = VariantOf(2);
        add(againstLeft(widthOf(texture)), y, true, texture);
      } else if (missing && below && !above && !left && right) {
        UsingPointer<Texture> texture = VariantOf(3);
        add(againstRight(widthOf(texture)), y, false, texture);
      } else if (missing && below && !above && !right && left) {
        UsingPointer<Texture> texture = VariantOf(3);
        add(againstLeft(widthOf(texture)), y, true, texture);
      } else if (missing && below && !above && !left && !right && !E(c - 1, r + 1) && !E(c + 1, r + 1)) {
        add(static_cast<int>(x0), y, false, VariantOf(4));
      } else if (r == 0 && !missing && !left && !right) {
        add(static_cast<int>(x0), static_cast<int>(ay + Y(-1) + ORNAMENT_GAP), false, VariantOf(4));
      }
    }
  }

  // Thinning: nothing crowds the top centre of the screen, and no two ornaments stand closer than two cells.
  std::vector<bool> dropped(_frameOrnaments.size(), false);
  for (size_t k = 0; k < _frameOrnaments.size(); ++k) {
    const FrameOrnament& ornament = _frameOrnaments[k];
    const float top = static_cast<float>(ornament.y + ornament.texture->GetRectangle().height);
    dropped[k] = Distance(static_cast<float>(ornament.x), top, CROWDED_X, CROWDED_Y) <= CROWDED_RADIUS;
  }
  for (size_t k = 0; k < _frameOrnaments.size(); ++k) {
    if (dropped[k]) {
      continue;
    }
    for (size_t later = k + 1; later < _frameOrnaments.size(); ++later) {
      if (!dropped[later] && Distance(static_cast<float>(_frameOrnaments[k].x), static_cast<float>(_frameOrnaments[k].y),
                                      static_cast<float>(_frameOrnaments[later].x),
                                      static_cast<float>(_frameOrnaments[later].y)) < 2.0f * cell) {
        dropped[later] = true;
      }
    }
  }
  std::vector<FrameOrnament> kept;
  for (size_t k = 0; k < _frameOrnaments.size(); ++k) {
    if (!dropped[k]) {
      kept.push_back(_frameOrnaments[k]);
    }
  }
  _frameOrnaments.swap(kept);
}

void RifGameFieldControl::DrawFrameDecor() {
  for (const FrameOrnament& ornament : _frameOrnaments) {
    Render::device.PushMatrix();
    Render::device.Translate(static_cast<float>(ornament.x), static_cast<float>(ornament.y), 0.0f);
    if (ornament.mirrored) {
      Render::device.Rotate(&Y_AXIS, 180.0f);
    }
    ornament.texture->Draw(-(ornament.texture->GetRectangle().width / 2), 0);
    Render::device.PopMatrix();
  }
}
