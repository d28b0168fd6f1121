// Point: an integer position or size.
#pragma once

// Adds, subtracts and compares integer pairs one coordinate at a time; signed overflow is
// undefined, so sums and differences must fit in an int.
struct Point {
  Point() : x(0), y(0) {}
  Point(int x_, int y_) : x(x_), y(y_) {}

  Point operator+(const Point& other) const { return Point(x + other.x, y + other.y); }
  Point operator-(const Point& other) const { return Point(x - other.x, y - other.y); }
  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
  Point& operator+=(const Point& other) {
    x += other.x;
    y += other.y;
    return *this;
  }

  int x;
  int y;
};
