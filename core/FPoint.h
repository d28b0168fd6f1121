// FPoint: a float position kept within the range where every integer is exactly a float.
#pragma once

#include "core/Point.h"

// 2^24: every integer of this magnitude or less is exactly a float.
constexpr float INT_FLOAT_RANGE = 16777216.0f;

class FPoint {
 public:
  // (0, 0), unchecked.
  FPoint() : _x(0.0f), _y(0.0f) {}
  // Both store and check the range.
  FPoint(float x, float y);
  FPoint(int x, int y);

  FPoint operator+(const FPoint& other) const;
  FPoint operator-(const FPoint& other) const;
  // Componentwise: scales each axis.
  FPoint operator*(const FPoint& other) const;
  bool operator==(const FPoint& other) const { return _x == other._x && _y == other._y; }

  float Length() const;
  float GetX() const { return _x; }
  float GetY() const { return _y; }
  // atan2(y, x) in [-pi, pi]; the point must not be (0, 0).
  float GetAngle() const;
  // The angle onward from this direction to the other's, in [0, 2 * Math::PI).
  float GetDirectedAngle(const FPoint& other) const;
  // Rotated by the angle in radians, counter-clockwise with y upward.
  FPoint Rotate(float angle) const;
  void RotateInPlace(float angle);
  // Math::round of each coordinate, after the range check.
  Point Round() const;

  float _x;
  float _y;

 private:
  void CheckRange() const;
};

FPoint operator*(float k, const FPoint& point);
