// TextureMesh: a texture drawn as a grid of quads whose corner points and corner alphas the owner moves.
#pragma once

#include <cstdint>

#include "core/DynamicArray2D.h"
#include "core/FPoint.h"
#include "core/Object.h"
#include "core/Rect.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"

class TextureMesh : public virtual Interface {
 public:
  // The whole grid shows u 0..uEnd and v 0..vEnd of the texture; columns and rows > 0.
  TextureMesh(WeakObjectSmartPointer<Texture> texture, int columns, int rows, float uEnd, float vEnd);
  TextureMesh(WeakObjectSmartPointer<Texture> texture, int columns, int rows, float uStart, float uEnd, float vStart,
              float vEnd);
  ~TextureMesh() noexcept(false) override = default;

  // Corner (i, j), i along x in 0..columns, j upwards in 0..rows.
  FPoint& GetPoint(int i, int j);
  uint8_t& GetAlpha(int i, int j);
  // The undeformed corner: the texture's pixel size scaled by the shown part, bottom-left at (0, 0).
  FPoint GetBasePoint(int i, int j);
  void ResetPoints();

  WeakObjectSmartPointer<Texture> GetTexture() const { return _texture.GetPointer(); }
  // Only a texture of the same size keeps the grid meaningful.
  void SetTexture(WeakObjectSmartPointer<Texture> texture);
  void Draw();

  DynamicArray2D<FPoint> _points;   // [i][j]
  DynamicArray2D<uint8_t> _alphas;  // [i][j], 255 at first
  int _columns;
  int _rows;
  float _uStart;
  float _vStart;
  float _uEnd;
  float _vEnd;
  UsingPointer<Texture> _texture;
  Rect _bounds;  // (0, 0, last base point truncated), taken at construction

 private:
  void Build();
};
