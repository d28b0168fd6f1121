// SplinePath over FPoint: the curve that moving controls follow, componentwise like the float curve.
#include <gtest/gtest.h>

#include "core/FPoint.h"
#include "core/SplinePath.h"

namespace {

// Builds one point curve and two float curves from the same keys and compares them axis by axis,
// open and cyclic. Gradients are calculated once the keys are in, before any value is read. A
// curve of a single key is checked apart.
TEST(SplinePathFPointTest, PointCurveFollowsEachAxisLikeTheFloatCurve) {
  const float xs[] = {0.0f, 100.0f, 50.0f, 400.0f};
  const float ys[] = {10.0f, -20.0f, 300.0f, 0.0f};
  for (bool cyclic : {false, true}) {
    SplinePath<FPoint> path;
    SplinePath<float> xPath;
    SplinePath<float> yPath;
    for (int i = 0; i < 4; ++i) {
      path.addKey(FPoint(xs[i], ys[i]));
      xPath.addKey(xs[i]);
      yPath.addKey(ys[i]);
    }
    path.CalculateGradient(cyclic);
    xPath.CalculateGradient(cyclic);
    yPath.CalculateGradient(cyclic);
    // Three sectors when open, four when cyclic, as closing the curve appends the first key.
    ASSERT_EQ(xPath.getSectors(), path.getSectors());
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f, 1.2f}) {
      FPoint value = path.getGlobalFrame(t);
      // Exact equality needs the point arithmetic to run the same float operations in the same
      // order.
      EXPECT_EQ(xPath.getGlobalFrame(t), value.GetX()) << "t " << t;
      EXPECT_EQ(yPath.getGlobalFrame(t), value.GetY()) << "t " << t;
    }
    FPoint gradient = path.getGradient(1, 0.5f);
    EXPECT_EQ(xPath.getGradient(1, 0.5f), gradient.GetX());
    EXPECT_EQ(yPath.getGradient(1, 0.5f), gradient.GetY());
  }
}

TEST(SplinePathFPointTest, SingleKeyCurveGivesThatKey) {
  SplinePath<FPoint> path;
  path.addKey(FPoint(3.0f, 4.0f));
  path.CalculateGradient(false);
  EXPECT_EQ(FPoint(3.0f, 4.0f), path.getGlobalFrame(0.5f));
}

}  // namespace
