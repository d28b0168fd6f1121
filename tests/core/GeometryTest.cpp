// FPoint, Rect, Color and VolumeObject: the invariants, angles, rounding, parsing and overlap rules.
#include <gtest/gtest.h>

#include <cstring>

#include "core/Color.h"
#include "core/FPoint.h"
#include "core/Math.h"
#include "core/VolumeObject.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// The tests check the value types of the geometry code with small numbers that can be worked out
// by hand. Broken preconditions are run inside CaptureFailure and recognised by the exact text of
// the asserted condition, so changing a condition in the core changes the expected text here.
// Volumes kept in a list are held by smart pointers, and CheckAllObjectsDestroyed runs after each
// test.
class GeometryTest : public testsupport::LogInTempFolder {
 protected:
  void TearDown() override {
    testsupport::LogInTempFolder::TearDown();
    CheckAllObjectsDestroyed();
  }
};

TEST_F(GeometryTest, FPointRangeIsCheckedByEveryConstructor) {
  // 16777216 is 2 to the power of 24, the end of the range in which a float holds every whole
  // number. The limit itself is allowed; 16777218 is the next float above it.
  FPoint edge(16777216.0f, -16777216.0f);
  EXPECT_EQ(edge._x, 16777216.0f);
  testsupport::ReportedFailure failure = CaptureFailure([] { FPoint(16777218.0f, 0.0f); });
  EXPECT_EQ(failure.Head(), "Assertion failed: -INT_FLOAT_RANGE <= _x && _x <= INT_FLOAT_RANGE");
  EXPECT_EQ(failure.File(), "core/FPoint.cpp");
  EXPECT_EQ(CaptureFailure([] { FPoint(0, -16777218); }).Head(),
            "Assertion failed: -INT_FLOAT_RANGE <= _y && _y <= INT_FLOAT_RANGE");
  // The sum, 33554432, is checked as well, so arithmetic cannot leave the range unnoticed.
  EXPECT_EQ(CaptureFailure([&] { edge + edge; }).Head(),
            "Assertion failed: -INT_FLOAT_RANGE <= _x && _x <= INT_FLOAT_RANGE");
}

TEST_F(GeometryTest, FPointArithmetic) {
  FPoint a(1.5f, -2.0f);
  FPoint b(2, 4);
  EXPECT_EQ(a + b, FPoint(3.5f, 2.0f));
  EXPECT_EQ(a - b, FPoint(-0.5f, -6.0f));
  // The product is taken per coordinate, 1.5 * 2 and -2 * 4; it is not a dot product.
  EXPECT_EQ(a * b, FPoint(3.0f, -8.0f));
  EXPECT_EQ(2.0f * a, FPoint(3.0f, -4.0f));
  EXPECT_EQ(FPoint(3, 4).Length(), 5.0f);
  FPoint r = FPoint(1, 0).Rotate(Math::PI / 2);
  // Half of PI is not exact in a float, so the turned point only comes close to (0, 1).
  EXPECT_NEAR(r._x, 0.0f, 1e-6f);
  EXPECT_NEAR(r._y, 1.0f, 1e-6f);
  FPoint inPlace(1, 0);
  inPlace.RotateInPlace(Math::PI / 2);
  EXPECT_EQ(inPlace, r);
}

TEST_F(GeometryTest, DirectedAnglesRunOnwardFromZeroToAFullTurn) {
  struct Case {
    FPoint from, to;
    float angle;
  };
  // Angles are never negative: from (0, 1) to (1, 0) is a quarter turn back, reported as three
  // quarters onward. Length plays no part, so (1, 1) and (2, 2) are 0 apart.
  const Case cases[] = {{FPoint(1, 0), FPoint(0, 1), Math::PI / 2},
                        {FPoint(0, 1), FPoint(1, 0), 3 * Math::PI / 2},
                        {FPoint(1, 1), FPoint(2, 2), 0.0f},
                        {FPoint(-1, 0), FPoint(0, -1), Math::PI / 2}};
  for (const Case& c : cases) {
    EXPECT_NEAR(c.from.GetDirectedAngle(c.to), c.angle, 1e-5f);
  }
  EXPECT_EQ(CaptureFailure([] { FPoint().GetAngle(); }).Head(), "Assertion failed: _x != 0.0f || _y != 0.0f");
}

TEST_F(GeometryTest, RoundingGoesAwayFromZeroAtHalves) {
  // Adding a half and rounding down would turn -2.5 into -2, so negative halves need the other
  // direction.
  EXPECT_EQ(FPoint(2.5f, -2.5f).Round(), Point(3, -3));
  EXPECT_EQ(FPoint(0.49f, -0.49f).Round(), Point(0, 0));
  EXPECT_EQ(Math::round(1.5f), 2);
  EXPECT_EQ(Math::round(-0.5f), -1);
}

TEST_F(GeometryTest, RectanglesAreHalfOpenAndNeverNegative) {
  Rect r(10, 20, 5, 3);
  EXPECT_TRUE(r.Contains(Point(10, 20)));
  // The last point inside is (14, 22), since 10 + 5 and 20 + 3 are already outside.
  EXPECT_TRUE(r.Contains(Point(14, 22)));
  EXPECT_FALSE(r.Contains(Point(15, 20)));
  EXPECT_FALSE(r.Contains(Point(10, 23)));
  EXPECT_FALSE(r.Contains(Point(9, 20)));
  // With a width of 0 not even the rectangle's own corner is inside.
  EXPECT_FALSE(Rect(0, 0, 0, 5).Contains(Point(0, 0)));
  EXPECT_TRUE(r.IsEqualToHW(Rect(0, 0, 5, 3)));
  EXPECT_FALSE(r.IsEqualToHW(Rect(10, 20, 5, 4)));
  EXPECT_EQ(CaptureFailure([] { Rect(0, 0, -1, 0); }).Head(), "Assertion failed: width >= 0");
  EXPECT_EQ(CaptureFailure([] { Rect(0, 0, 0, -1); }).Head(), "Assertion failed: height >= 0");
}

TEST_F(GeometryTest, ColorsParseFromTheirTextForm) {
  struct Case {
    const char* text;
    int r, g, b, a;
  };
  // Six digits leave alpha at 255, and eight set it; digits may be in either case.
  const Case cases[] = {{"#FF8000", 255, 128, 0, 255}, {"#ff800080", 255, 128, 0, 128}, {"#000000", 0, 0, 0, 255},
                        {"#0a0B0c0D", 10, 11, 12, 13}};
  for (const Case& c : cases) {
    Color color = Color::Parse(c.text);
    EXPECT_EQ(color, Color(c.r, c.g, c.b, c.a)) << c.text;
  }
  Color white(255, 255, 255, 255);
  // The text "#-1FF00" has the right length, but a number parser that accepts signs would let it
  // through, so each character must be a hexadecimal digit.
  for (const char* bad : {"FF8000", "#FF80000", "", "#FF8000FF00", "xFF8000", "#FF80zz", "#-1FF00"}) {
    EXPECT_EQ(CaptureFailure([&] { Color::Parse(bad); }).Head(),
              std::string("Error: \"") + bad +
                  "\" is not a colour: a colour is \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal digits")
        << bad;
  }
  EXPECT_EQ(Color().GetD3DColor(), white.GetD3DColor());
}

TEST_F(GeometryTest, ColorBytesAreBlueGreenRedAlphaInMemory) {
  Color color(0x11, 0x22, 0x33, 0x44);
  unsigned char bytes[4];
  // The packed value 0x44112233 has alpha in its top byte, and a little-endian machine stores the
  // lowest byte first, which gives 33 22 11 44.
  std::memcpy(bytes, &color, 4);
  EXPECT_EQ(bytes[0], 0x33);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x11);
  EXPECT_EQ(bytes[3], 0x44);
  EXPECT_EQ(color.GetD3DColor(), 0x44112233u);
  EXPECT_EQ(sizeof(Color), 4u);
}

TEST_F(GeometryTest, ChannelBlendsStayBetweenTheirEnds) {
  struct Case {
    int from, to;
    float t;
    int expected;
  };
  // The fraction is dropped from the final value, not from the step: 255 to 0 at 0.25 gives 191.25
  // and so 191, while cutting the step of -63.75 to -63 would give 192.
  const Case cases[] = {{0, 255, 0.5f, 127}, {255, 0, 0.5f, 127}, {255, 0, 0.25f, 191}, {100, 200, 0.0f, 100},
                        {200, 100, 0.0f, 200}, {200, 100, 1.0f, 100}, {7, 7, 0.3f, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(LerpColorChannel(c.from, c.to, c.t), c.expected) << c.from << "->" << c.to;
  }
}

TEST_F(GeometryTest, VolumesTruncateAndIntersectByCorners) {
  // Position and size are cut separately, 10.9 to 10 and 5.9 to 5, so the right edge lies at 15
  // and not at 16.
  VolumeObject box(10.9f, 0.0f, 5.9f, 5.0f);
  EXPECT_EQ(box._rect.x, 10);
  EXPECT_EQ(box._rect.width, 5);
  EXPECT_EQ(box.GetCorner(2), Point(15, 5));
  EXPECT_EQ(CaptureFailure([&] { box.GetCorner(4); }).Head(), "Assertion failed: false");
  EXPECT_EQ(CaptureFailure([] { VolumeObject(0, 0, -1, 1); }).Head(), "Assertion failed: width >= 0");
  struct Case {
    float x, y, w, h;
    bool intersects;
  };
  // The box spans 10 to 15 across and 0 to 5 down. The crossing row spans 12 to 13 and -5 to 10,
  // so a test of corners alone would miss it. Each row is checked in both directions, because the
  // answer must not depend on which volume asks.
  const Case cases[] = {
      {15, 0, 5, 5, false},   // shares only an edge
      {10, 5, 5, 5, false},   // shares only the upper edge
      {10, 0, 5, 5, true},    // the same box
      {12, 2, 1, 1, true},    // inside, found by the second test
      {14, 4, 5, 5, true},    // overlapping corner
      {12, -5, 1, 15, true},  // crossing, though no corner lies inside either
      {0, 0, 5, 5, false},
  };
  for (const Case& c : cases) {
    VolumeObject other(c.x, c.y, c.w, c.h);
    EXPECT_EQ(box.Intersects(other), c.intersects) << c.x << "," << c.y;
    EXPECT_EQ(other.Intersects(box), c.intersects);
  }
  std::vector<ObjectSmartPointer<VolumeObject>> list{ObjectSmartPointer<VolumeObject>(new VolumeObject(0, 0, 5, 5)),
                                                     ObjectSmartPointer<VolumeObject>(new VolumeObject(20, 0, 5, 5))};
  EXPECT_FALSE(IntersectsAnyVolume(list, box));
  // This volume misses the first entry and lies in the second, so the search has to go past the
  // first.
  EXPECT_TRUE(IntersectsAnyVolume(list, VolumeObject(22, 2, 1, 1)));
}

}  // namespace
