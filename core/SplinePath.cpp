// The easing profile and the float instance of SplinePath.
#include "core/SplinePath.h"

#include "core/AssertionFailed.h"

// Compiles the float spline the header declares extern, and eases time by parabola, line,
// parabola.
template class SplinePath<float>;

float ease(float t, float a, float b) {
  Assert(0.0f <= t && t <= 1.0f);
  Assert(0.0f <= a && a <= 1.0f);
  Assert(0.0f <= b && b <= 1.0f);
  Assert(a + b <= 1.0f);
  float A = 1.0f / (2.0f - (a + b));
  // Strict, so with a = 0 no t in range gets here to divide by zero.
  if (t < a) {
    return t * (t * (A / a));
  }
  if (t > 1.0f - b) {
    return 1.0f - (1.0f - t) * ((1.0f - t) * (A / b));
  }
  return A * (2.0f * t - a);
}
