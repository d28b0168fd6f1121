// Rect: the size invariant and the half-open containment test.
#include "core/Rect.h"

#include "core/AssertionFailed.h"

Rect::Rect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {
  Assert(width >= 0);
  Assert(height >= 0);
}

bool Rect::Contains(const Point& p) const {
  Assert(this->width >= 0);
  Assert(this->height >= 0);
  return x <= p.x && p.x < x + width && y <= p.y && p.y < y + height;
}
