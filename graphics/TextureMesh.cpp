// TextureMesh: the base grid, the corner access and the quad-by-quad drawing.
#include "graphics/TextureMesh.h"

#include "core/AssertOrReturn.h"
#include "core/Color.h"
#include "graphics/FRect.h"

// Draws a texture as a grid of quads whose corner points and alphas can be moved away from their
// rest values. Construction sizes both arrays and places the points from the texture's size, so
// the texture must be there first. Callers then write through the references that GetPoint and
// GetAlpha return, and Draw reads the arrays afresh on each call.
TextureMesh::TextureMesh(WeakObjectSmartPointer<Texture> texture, int columns, int rows, float uEnd, float vEnd)
    : TextureMesh(texture, columns, rows, 0.0f, uEnd, 0.0f, vEnd) {}

TextureMesh::TextureMesh(WeakObjectSmartPointer<Texture> texture, int columns, int rows, float uStart, float uEnd,
                         float vStart, float vEnd)
    : _columns(columns),
      _rows(rows),
      _uStart(uStart),
      _vStart(vStart),
      _uEnd(uEnd),
      _vEnd(vEnd),
      _texture(texture) {
  // Both counts are divisors in GetBasePoint and Draw, so an empty grid must not reach Build.
  AssertOrReturn(columns > 0 && rows > 0, );
  Build();
}

void TextureMesh::Build() {
  // A row of n cells has n + 1 corners: 4 x 2 cells need 5 x 3 entries.
  _points.Resize(_columns + 1, _rows + 1, FPoint());
  _alphas.Resize(_columns + 1, _rows + 1, 255);
  ResetPoints();
  FPoint last = GetBasePoint(_columns, _rows);
  _bounds = Rect(0, 0, static_cast<int>(last.GetX()), static_cast<int>(last.GetY()));
}

FPoint& TextureMesh::GetPoint(int i, int j) {
  Assert(0 <= i && i <= _columns && 0 <= j && j <= _rows);
  return _points[i][j];
}

uint8_t& TextureMesh::GetAlpha(int i, int j) {
  Assert(0 <= i && i <= _columns && 0 <= j && j <= _rows);
  return _alphas[i][j];
}

FPoint TextureMesh::GetBasePoint(int i, int j) {
  Assert(0 <= i && i <= _columns && 0 <= j && j <= _rows);
  Rect size = _texture.GetPointer()->GetRectangle();
  float w = static_cast<float>(size.width);
  float h = static_cast<float>(size.height);
  // With a 256-pixel width, 4 columns and u 0..0.5, corner 4 lies at 4 x 64 x 0.5 = 128.
  return FPoint(i * (w / _columns) * (_uEnd - _uStart), j * (h / _rows) * (_vEnd - _vStart));
}

// Undoes only the movement of the corners; the alphas keep their values.
void TextureMesh::ResetPoints() {
  for (int i = 0; i <= _columns; ++i) {
    for (int j = 0; j <= _rows; ++j) {
      _points[i][j] = GetBasePoint(i, j);
    }
  }
}

void TextureMesh::SetTexture(WeakObjectSmartPointer<Texture> texture) {
  Assert(_texture.GetPointer()->GetRectangle().IsEqualToHW(texture->GetRectangle()));
  _texture = texture;
}

void TextureMesh::Draw() {
  WeakObjectSmartPointer<Texture> texture = _texture.GetPointer();
  float uSpan = _uEnd - _uStart;
  float vSpan = _vEnd - _vStart;
  for (int i = 0; i < _columns; ++i) {
    for (int j = 0; j < _rows; ++j) {
      // Neighbouring quads compute their common edge from the same index, so the picture stays
      // continuous: over u 0..1 in 4 columns, quad 1 takes 0.25..0.5.
      FRect src(_uStart + uSpan * i / _columns, _uStart + uSpan * (i + 1) / _columns, _vStart + vSpan * j / _rows,
                _vStart + vSpan * (j + 1) / _rows);
      texture->DrawColoredQuad(_points[i][j], Color(255, 255, 255, _alphas[i][j]), _points[i + 1][j],
                               Color(255, 255, 255, _alphas[i + 1][j]), _points[i][j + 1],
                               Color(255, 255, 255, _alphas[i][j + 1]), _points[i + 1][j + 1],
                               Color(255, 255, 255, _alphas[i + 1][j + 1]), src);
    }
  }
}
