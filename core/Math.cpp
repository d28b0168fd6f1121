// Math and math: the numeric helpers, with every random draw from the engine's own generator.
#include "core/Math.h"

#include <cmath>

#include "core/AssertOrReturn.h"
#include "core/Int.h"
#include "core/Random.h"

namespace Math {

// The cast drops the fraction towards zero, so the half is added with the sign of x. The result
// must fit in an int.
int round(float x) { return static_cast<int>(x >= 0 ? x + 0.5f : x - 0.5f); }

int ceil(float x) { return static_cast<int>(std::ceil(x)); }

int sign(float value) {
  if (value < 0) {
    return -1;
  }
  if (value > 0) {
    return 1;
  }
  // A NaN fails both comparisons above and is caught here.
  Assert(value == 0);
  return 0;
}

int abs(int value) {
  AssertOrReturn(value != Int::MIN_VALUE, value);
  return value < 0 ? -value : value;
}

}  // namespace Math

namespace math {
namespace {

const float R = 3.0518509e-05f;  // 1 / 32767
const float E = 0.001f;          // keeps the largest draw below the upper end

// Each call takes one number from the generator, so an added or dropped call shifts the draws that
// follow.
float Draw() { return static_cast<float>(RandomNumber()); }

// Where n - 0.001 rounds back to n (large ranges), the largest draw would reach the end itself.
int BelowEnd(int value, int end) { return value < end ? value : end - 1; }

}  // namespace

float lerp(float a, float b, float t) { return a + (b - a) * t; }

unsigned lerp(unsigned from, unsigned to, float t) {
  // Unsigned to - from would wrap if from were larger, so the ends are swapped and t mirrored:
  // lerp(10, 4, 0.25) becomes 4 + 6 * 0.75, cut from 8.5 to 8.
  if (from > to) {
    unsigned swap = from;
    from = to;
    to = swap;
    t = 1 - t;
  }
  return from + static_cast<unsigned>((to - from) * t);
}

float random(float lo, float hi) { return lo + Draw() * ((hi - lo) - E) * R; }

float random(float hi) { return Draw() * (hi - E) * R; }

// Multiplies by R before the range, unlike random(lo, hi); the rounding can differ in the last
// bits, so the two are not interchangeable.
float RandomInRange(float lo, float hi) { return lo + Draw() * R * ((hi - lo) - E); }

// For n = 6 the largest draw gives about 5.999, cut to 5. n must be at least 1 for the result to
// lie in range.
int random(int n) { return BelowEnd(static_cast<int>(Draw() * R * (n - E)), n); }

int random(int lo, int hi) { return lo + BelowEnd(static_cast<int>(Draw() * R * ((hi - lo) - E)), hi - lo); }

unsigned random(unsigned n) {
  unsigned value = static_cast<unsigned>(Draw() * R * (n - E));
  // For n = 0 the value is 0 and is returned as it is, since n - 1 would wrap to the largest
  // unsigned.
  return value < n || n == 0 ? value : n - 1;
}

// A NaN fails both comparisons and comes back unchanged.
float clamp01(float value) {
  if (value < 0) {
    return 0;
  }
  if (value > 1) {
    return 1;
  }
  return value;
}

int log2(int value) {
  // Halving a value below 1 never reaches 1.
  AssertOrReturn(value > 0, 0);
  int answer = 0;
  // Each shift drops the lowest bit, so other values round down: 10 goes 5, 2, 1 and gives 3, as 8
  // does.
  while (value != 1) {
    value >>= 1;
    ++answer;
  }
  return answer;
}

int NextPowerOfTwo(int value) {
  int power = 1;
  // 5 steps through 1, 2, 4 to 8. Above 2^30 the doubling would overflow an int.
  while (power < value) {
    power *= 2;
  }
  return power;
}

float cos(float x) { return std::cos(x); }
float sin(float x) { return std::sin(x); }
float tan(float x) { return std::tan(x); }
float acos(float x) { return std::acos(x); }
float sqrt(float x) { return std::sqrt(x); }
float abs(float x) { return std::fabs(x); }
float atan(float y) { return std::atan2(y, 1.0f); }

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }
Vector3 operator/(const Vector3& v, float k) {
  // One division and three multiplications can differ in the last bit from dividing each
  // component. k must not be 0.
  float inverse = 1 / k;
  return Vector3{v.x * inverse, v.y * inverse, v.z * inverse};
}
// v needs a non-zero length: a zero vector gives NaN components, as 0 is multiplied by infinity.
Vector3 Normalize(const Vector3& v) { return v / Length(v); }

}  // namespace math
