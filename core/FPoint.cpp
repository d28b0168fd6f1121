// FPoint: arithmetic through the checking constructor, angles and rounding.
#include "core/FPoint.h"

#include <cmath>

#include "core/AssertOrReturn.h"
#include "core/Math.h"

// Arithmetic and rotation build each result through a checking constructor, so a coordinate beyond
// INT_FLOAT_RANGE, or a NaN, fails at the operation that made it. The coordinates are public and
// can change unchecked, so Round checks them again before making integers.
FPoint::FPoint(float x, float y) : _x(x), _y(y) { CheckRange(); }

FPoint::FPoint(int x, int y) : _x(static_cast<float>(x)), _y(static_cast<float>(y)) { CheckRange(); }

void FPoint::CheckRange() const {
  Assert(-INT_FLOAT_RANGE <= _x && _x <= INT_FLOAT_RANGE);
  Assert(-INT_FLOAT_RANGE <= _y && _y <= INT_FLOAT_RANGE);
}

FPoint FPoint::operator+(const FPoint& other) const { return FPoint(_x + other._x, _y + other._y); }
FPoint FPoint::operator-(const FPoint& other) const { return FPoint(_x - other._x, _y - other._y); }
FPoint FPoint::operator*(const FPoint& other) const { return FPoint(_x * other._x, _y * other._y); }
FPoint operator*(float k, const FPoint& point) { return FPoint(k * point._x, k * point._y); }

float FPoint::Length() const { return std::sqrt(_x * _x + _y * _y); }

float FPoint::GetAngle() const {
  // atan2 gives an angle for (0, 0) too, so only this check catches a point without direction.
  Assert(_x != 0.0f || _y != 0.0f);
  return std::atan2(_y, _x);
}

float FPoint::GetDirectedAngle(const FPoint& other) const {
  float ans = other.GetAngle() - GetAngle();
  // From (0, 1) to (1, 0) the difference is -pi/2; one added turn makes it 3pi/2.
  while (ans < 0) {
    ans += Math::PI * 2;
  }
  // Adding a turn to a tiny negative difference can round to exactly 2 * PI, which must become 0.
  while (ans >= Math::PI * 2) {
    ans -= Math::PI * 2;
  }
  Assert(0 <= ans && ans < Math::PI * 2);
  return ans;
}

FPoint FPoint::Rotate(float angle) const {
  float c = std::cos(angle);
  float s = std::sin(angle);
  return FPoint(_x * c - _y * s, _x * s + _y * c);
}

void FPoint::RotateInPlace(float angle) { *this = Rotate(angle); }

Point FPoint::Round() const {
  CheckRange();
  return Point(Math::round(_x), Math::round(_y));
}
