// VolumeObject: corners and the corner-inside overlap test.
#include "core/VolumeObject.h"

#include "core/AssertOrReturn.h"

VolumeObject::VolumeObject(float x, float y, float width, float height)
    : _cornerCount(4),
      _rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)) {}

Point VolumeObject::GetCorner(int i) const {
  switch (i) {
    case 0:
      return Point(_rect.x, _rect.y);
    case 1:
      return Point(_rect.x + _rect.width, _rect.y);
    case 2:
      return Point(_rect.x + _rect.width, _rect.y + _rect.height);
    case 3:
      return Point(_rect.x, _rect.y + _rect.height);
    default:
      AssertOrReturn(false, Point(0, 0));
  }
}

bool VolumeObject::Intersects(const VolumeObject& other) const {
  // The interiors must overlap: boxes that only touch do not intersect, and two crossing boxes
  // with no corner inside each other do (a corner test alone would answer the opposite for both).
  const Rect& a = _rect;
  const Rect& b = other._rect;
  if (a.width == 0 || a.height == 0 || b.width == 0 || b.height == 0) {
    return CornerInside(other) || other.CornerInside(*this);
  }
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool VolumeObject::CornerInside(const VolumeObject& other) const {
  for (int i = 0; i < other._cornerCount; ++i) {
    if (_rect.Contains(other.GetCorner(i))) {
      return true;
    }
  }
  return false;
}

bool IntersectsAnyVolume(const std::vector<ObjectSmartPointer<VolumeObject>>& volumes, const VolumeObject& volume) {
  for (const ObjectSmartPointer<VolumeObject>& element : volumes) {
    if (element->Intersects(volume)) {
      return true;
    }
  }
  return false;
}
