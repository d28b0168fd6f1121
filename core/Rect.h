// Rect: an integer rectangle with non-negative size, covering [x, x + width) by [y, y + height).
#pragma once

#include "core/Point.h"

struct Rect {
  Rect() : x(0), y(0), width(0), height(0) {}
  // Checks that width and height are not negative.
  Rect(int x_, int y_, int width_, int height_);

  // Half-open: the right and upper edges are outside.
  bool Contains(const Point& p) const;
  // Same width and height; the position is ignored.
  bool IsEqualToHW(const Rect& other) const { return width == other.width && height == other.height; }

  int x;
  int y;
  int width;
  int height;
};
