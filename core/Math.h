// Math and math: rounding, sign, absolute value, interpolation, random draws, clamping, vectors.
#pragma once

namespace Math {

// Two pis, because the engine's code was written with both and pictures depend on the bits: PI,
// 0x40490FDA, one step below the float nearest to pi, is the angle code's (twice it is the full turn)
// and the eased moves'; NEAREST_PI, 0x40490FDB, is what the waves, flashes and swings were given.
constexpr float PI = 3.1415925f;
constexpr float NEAREST_PI = 3.1415927f;

// Halves round away from zero: 2.5 gives 3, -2.5 gives -3.
int round(float x);
// The smallest whole number not below x: a share of points paid in whole points.
int ceil(float x);
// -1, 0 or 1.
int sign(float value);
// Int::MIN_VALUE has no absolute value and fails.
int abs(int value);

}  // namespace Math

namespace math {

float lerp(float a, float b, float t);
// Runs on the non-negative difference, so the result stays between the two ends.
unsigned lerp(unsigned from, unsigned to, float t);

// Draws of the engine's generator (core/Random.h), 32768 steps each:
// lo + n * ((hi - lo) - 0.001) / 32767, so at most hi - 0.001.
float random(float lo, float hi);
float random(float hi);
// 0..n - 1.
int random(int n);
// lo..hi - 1.
int random(int lo, int hi);
unsigned random(unsigned n);
// The particle systems' and sways' draw: lo + r * ((hi - lo) - 0.001) with the share r = n / 32767
// taken first, so a value in [lo, hi - 0.001]. The margin is not scaled: lo = hi gives [lo - 0.001, lo].
float RandomInRange(float lo, float hi);

float clamp01(float value);
// The number of halvings from value down to 1; value must be positive (meant for powers of two).
int log2(int value);
// The smallest power of two that is at least value (1 for values below 1); value at most 2^30.
// Texture sides are rounded up with it where the device wants powers of two.
int NextPowerOfTwo(int value);

float cos(float x);
float sin(float x);
float tan(float x);
float acos(float x);
float sqrt(float x);
float abs(float x);
// atan2(y, 1).
float atan(float y);

struct Vector3 {
  float x;
  float y;
  float z;
};
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Length(const Vector3& v);
// Multiplies by the inverse of k.
Vector3 operator/(const Vector3& v, float k);
// Multiplies by the inverse of the length.
Vector3 Normalize(const Vector3& v);

}  // namespace math
