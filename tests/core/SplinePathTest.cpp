// SplinePath and ease: gradients, values at the ends, the middle and the keys, and the guarded edges.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/SplinePath.h"

namespace {

// Checks the spline curve and the ease function against values worked out by hand, an independent
// formula and numeric differences. Curves are mostly built through one helper that adds the keys
// and then calculates the gradients, and two others pull values or gradients out of the keys for
// comparison. Later tests cover calls outside the valid range, which the spline answers with a key
// or zero, while ease ends the program.
SplinePath<float> MakePath(const std::vector<float>& values, bool cyclic) {
  SplinePath<float> path;
  for (float value : values) {
    path.addKey(value);
  }
  // Must follow the last addKey, because until then each gradient is only a copy of its key's
  // value. When cyclic, it also appends a copy of the first key.
  path.CalculateGradient(cyclic);
  return path;
}

std::vector<float> Gradients(const SplinePath<float>& path) {
  std::vector<float> result;
  for (const auto& key : path.keys) {
    result.push_back(key.gradient);
  }
  return result;
}

std::vector<float> Values(const SplinePath<float>& path) {
  std::vector<float> result;
  for (const auto& key : path.keys) {
    result.push_back(key.value);
  }
  return result;
}

// The basis written out term by term, to check the segment against.
float Hermite(float p0, float m0, float p1, float m1, float t) {
  // At t = 0 only p0 has a nonzero weight, at t = 1 only p1. At t = 0.5 the sum is 0.5 * p0 +
  // 0.125 * m0 + 0.5 * p1 - 0.125 * m1.
  return (2 * t * t * t - 3 * t * t + 1) * p0 + (t * t * t - 2 * t * t + t) * m0 + (3 * t * t - 2 * t * t * t) * p1 +
         (t * t * t - t * t) * m1;
}

TEST(SplinePathTest, AddKeyStartsTheGradientAtTheValue) {
  SplinePath<float> path;
  path.addKey(7.0f);
  ASSERT_EQ(1u, path.keys.size());
  EXPECT_EQ(7.0f, path.keys[0].value);
  EXPECT_EQ(7.0f, path.keys[0].gradient);
  EXPECT_EQ(0, path.getSectors());
}

TEST(SplinePathTest, OpenCurveUsesOneSidedEndsAndCentralInnerDifferences) {
  SplinePath<float> path = MakePath({0, 10, 20}, false);
  EXPECT_EQ(std::vector<float>({10, 10, 10}), Gradients(path));
  EXPECT_EQ(2, path.getSectors());

  path = MakePath({0, 4, 20, 21}, false);
  // The ends take the difference to their one neighbour, 4 - 0 and 21 - 20. Inner keys take half
  // the difference of both neighbours: (20 - 0) / 2 = 10 and (21 - 4) / 2 = 8.5.
  EXPECT_EQ(std::vector<float>({4, 10, 8.5f, 1}), Gradients(path));
}

TEST(SplinePathTest, CyclicCurveAppendsTheFirstKeyAndWrapsItsNeighbour) {
  SplinePath<float> path = MakePath({0, 10, 20}, true);
  EXPECT_EQ(std::vector<float>({0, 10, 20, 0}), Values(path));
  // The first key's left neighbour is the last original key: (10 - 20) / 2 = -5. The third sees
  // the appended 0: (0 - 10) / 2 = -5. The appended key repeats the first gradient, so the loop
  // closes smoothly.
  EXPECT_EQ(std::vector<float>({-5, 10, -5, -5}), Gradients(path));
  EXPECT_EQ(3, path.getSectors());
}

TEST(SplinePathTest, GlobalFrameAtEndsMiddleKeysAndBeyond) {
  SplinePath<float> path = MakePath({0, 10, 20}, false);
  struct {
    // With two sectors, t = 0.25 is the middle of the first one. All gradients are 10, so the
    // curve is a straight line and gives 5. Past 1 the last key stays.
    float t, expected;
  } cases[] = {{0.0f, 0.0f}, {0.25f, 5.0f}, {0.5f, 10.0f}, {0.75f, 15.0f}, {1.0f, 20.0f}, {1.5f, 20.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.expected, path.getGlobalFrame(c.t)) << "t = " << c.t;
  }
}

TEST(SplinePathTest, SegmentMatchesTheHermiteBasisAndHitsItsKeys) {
  SplinePath<float> path = MakePath({3, -1, 8, 2}, false);
  for (int i = 0; i < path.getSectors(); ++i) {
    const auto& a = path.keys[i];
    const auto& b = path.keys[i + 1];
    // The ends are compared exactly, so neighbouring segments meet without a gap.
    EXPECT_EQ(a.value, path.getFrame(i, 0.0f));
    EXPECT_EQ(b.value, path.getFrame(i, 1.0f));
    EXPECT_FLOAT_EQ(a.gradient, path.getGradient(i, 0.0f));
    EXPECT_FLOAT_EQ(b.gradient, path.getGradient(i, 1.0f));
    for (float t : {0.25f, 0.5f, 0.8f}) {
      EXPECT_FLOAT_EQ(Hermite(a.value, a.gradient, b.value, b.gradient, t), path.getFrame(i, t));
    }
  }
  // The global parameter shares [0, 1] equally: key k sits at k / 3.
  EXPECT_FLOAT_EQ(-1.0f, path.getGlobalFrame(1.0f / 3.0f));
  // With three sectors, 0.5 * 3 = 1.5, which is the middle of segment 1.
  EXPECT_FLOAT_EQ(path.getFrame(1, 0.5f), path.getGlobalFrame(0.5f));
}

TEST(SplinePathTest, GradientIsTheDerivativeOfTheFrame) {
  SplinePath<float> path = MakePath({3, -1, 8, 2}, true);
  const float h = 1e-3f;
  for (int i = 0; i < path.getSectors(); ++i) {
    for (float t : {0.2f, 0.5f, 0.7f}) {
      // A central difference. The chosen t keep t - h and t + h inside the segment, and the wide
      // tolerance below allows for float rounding magnified by the division by 0.002.
      float numeric = (path.getFrame(i, t + h) - path.getFrame(i, t - h)) / (2 * h);
      EXPECT_NEAR(numeric, path.getGradient(i, t), 0.05f) << "segment " << i << " t " << t;
    }
  }
}

TEST(SplinePathTest, ClearRemovesKeysAndKeepsStorage) {
  SplinePath<float> path = MakePath({1, 2, 3, 4}, false);
  size_t capacity = path.keys.capacity();
  path.Clear();
  EXPECT_TRUE(path.keys.empty());
  EXPECT_EQ(capacity, path.keys.capacity());
}

TEST(SplinePathTest, CopyCopiesTheKeys) {
  SplinePath<float> path = MakePath({1, 2}, false);
  SplinePath<float> copy = path;
  path.Clear();
  EXPECT_EQ(std::vector<float>({1, 2}), Values(copy));
}

// Calls outside the contract give the nearest key and never divide by a zero-length segment.
TEST(SplinePathTest, OutOfContractCallsGiveTheNearestKeyWithoutFloatingPointFaults) {
  SplinePath<float> empty;
  SplinePath<float> single = MakePath({4}, false);
  SplinePath<float> pair = MakePath({1, 9}, false);
  // Cleared after the curves are built, so that the check further down sees only faults raised by
  // the calls in between.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(0.0f, empty.getGlobalFrame(0.5f));
  EXPECT_EQ(4.0f, single.getGlobalFrame(0.0f));
  EXPECT_EQ(4.0f, single.getGlobalFrame(0.5f));
  EXPECT_EQ(4.0f, single.getGlobalFrame(1.0f));
  EXPECT_EQ(1.0f, pair.getGlobalFrame(-0.5f));
  // NaN fails every ordered comparison, yet it must still end at the first key and not reach an
  // index conversion, which would raise FE_INVALID.
  EXPECT_EQ(1.0f, pair.getGlobalFrame(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(9.0f, pair.getGlobalFrame(1e30f));
  EXPECT_EQ(9.0f, pair.getGlobalFrame(std::numeric_limits<float>::infinity()));
  EXPECT_EQ(1.0f, pair.getFrame(-1, 0.5f));
  EXPECT_EQ(9.0f, pair.getFrame(1, 0.5f));
  // Outside the segments the value stands still, so its gradient is zero.
  EXPECT_EQ(0.0f, pair.getGradient(1, 0.5f));
  EXPECT_EQ(0.0f, empty.getFrame(0, 0.5f));
  // The largest and the smallest index, where the index of the next key no longer fits an int.
  EXPECT_EQ(9.0f, pair.getFrame(std::numeric_limits<int>::max(), 0.5f));
  EXPECT_EQ(0.0f, pair.getGradient(std::numeric_limits<int>::max(), 0.5f));
  EXPECT_EQ(1.0f, pair.getFrame(std::numeric_limits<int>::min(), 0.5f));
  EXPECT_EQ(0.0f, empty.getGradient(std::numeric_limits<int>::max(), 0.5f));
  // FE_INEXACT is left out because ordinary rounding raises it.
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW));

  // With no first key to append, the cyclic case must leave the curve empty.
  empty.CalculateGradient(true);
  EXPECT_TRUE(empty.keys.empty());
  single.CalculateGradient(true);
  // The lone key gets a copy of itself, and equal neighbours give zero gradients.
  EXPECT_EQ(std::vector<float>({4, 4}), Values(single));
  EXPECT_EQ(std::vector<float>({0, 0}), Gradients(single));
}

TEST(EaseTest, ValuesAtEndsMiddleAndPhaseBorders) {
  struct {
    // Here a is the length of the speeding-up phase and b of the slowing-down one. For a = b =
    // 0.25 the top speed is 1 / (1 - 0.125 - 0.125) = 4/3, so t = 0.25 gives 4/3 * 0.25 / 2 = 1/6.
    // Rows with a or b at zero cover phases of no length.
    float t, a, b, expected;
  } cases[] = {
      {0.5f, 0.25f, 0.25f, 0.5f}, {0.1f, 0.0f, 0.0f, 0.1f},    {0.0f, 0.3f, 0.2f, 0.0f},
      {1.0f, 0.3f, 0.2f, 1.0f},   {0.0f, 0.0f, 0.0f, 0.0f},    {1.0f, 0.0f, 0.0f, 1.0f},
      {0.5f, 1.0f, 0.0f, 0.25f},  {0.3f, 1.0f, 0.0f, 0.09f},   {0.25f, 0.5f, 0.5f, 0.125f},
      {0.75f, 0.5f, 0.5f, 0.875f}, {0.5f, 0.5f, 0.5f, 0.5f},   {0.25f, 0.25f, 0.25f, 1.0f / 6.0f},
      {0.75f, 0.25f, 0.25f, 5.0f / 6.0f}, {0.125f, 0.25f, 0.25f, 1.0f / 24.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.expected, ease(c.t, c.a, c.b)) << "ease(" << c.t << ", " << c.a << ", " << c.b << ")";
  }
}

TEST(EaseTest, PiecesMeetWithEqualValueAndSlope) {
  const float a = 0.3f, b = 0.2f, h = 1e-3f;
  for (float border : {a, 1.0f - b}) {
    float before = ease(border - h, a, b);
    float at = ease(border, a, b);
    float after = ease(border + h, a, b);
    // Equal steps on both sides of a border mean equal slopes. The curvature beside it adds only
    // about 3e-6, below the tolerance.
    EXPECT_NEAR(at - before, after - at, 1e-5f) << "border " << border;
  }
}

struct EaseFailure {
  float t, a, b;
  const char* text;
};

TEST(EaseDeathTest, EachArgumentCheckFailsWithItsText) {
  // The texts are matched as regular expressions, hence the escaped plus. In the last row each
  // argument is in range and only the sum, 1.2, is not.
  const EaseFailure cases[] = {
      {-0.1f, 0.0f, 0.0f, "0.0f <= t && t <= 1.0f"}, {1.1f, 0.0f, 0.0f, "0.0f <= t && t <= 1.0f"},
      {0.5f, -0.1f, 0.0f, "0.0f <= a && a <= 1.0f"}, {0.5f, 1.5f, 0.0f, "0.0f <= a && a <= 1.0f"},
      {0.5f, 0.0f, -0.1f, "0.0f <= b && b <= 1.0f"}, {0.5f, 0.0f, 1.5f, "0.0f <= b && b <= 1.0f"},
      {0.5f, 0.6f, 0.6f, "a \\+ b <= 1.0f"},
  };
  for (const EaseFailure& c : cases) {
    EXPECT_EXIT(ease(c.t, c.a, c.b), ::testing::ExitedWithCode(1), c.text) << c.t << " " << c.a << " " << c.b;
  }
}

}  // namespace
