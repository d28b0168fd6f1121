// VolumeObject: a pooled box used to find free places; boxes overlap when a corner of one is inside the other.
#pragma once

#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/Rect.h"

class VolumeObject : public virtual Interface {
 public:
  // Each value is truncated toward zero; a negative size fails the rectangle's check.
  VolumeObject(float x, float y, float width, float height);
  ~VolumeObject() noexcept(false) override = default;

  // 0 (x, y), 1 (x + width, y), 2 (x + width, y + height), 3 (x, y + height).
  Point GetCorner(int i) const;
  // Whether the two boxes overlap: touching edges do not count. A box of zero width or height
  // intersects when one of its corners lies inside the other box or the other way round.
  bool Intersects(const VolumeObject& other) const;

  int _cornerCount;
  Rect _rect;

 private:
  // Some corner of other lies inside this box (half-open).
  bool CornerInside(const VolumeObject& other) const;
};

// Whether the volume intersects any element, tested in order.
bool IntersectsAnyVolume(const std::vector<ObjectSmartPointer<VolumeObject>>& volumes, const VolumeObject& volume);
