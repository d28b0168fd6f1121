// Key-frame curves: tangents, values and gradients at and between keys, and the degenerate curves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/KeyframeCurve.h"
#include "support/FailureCapture.h"
#include "support/FloatTraps.h"
#include "support/ParsedXml.h"

namespace {

KeyframeCurve MakeCurve(const std::vector<std::pair<float, float>>& timeValues) {
  KeyframeCurve curve;
  for (const auto& key : timeValues) {
    curve.AddKey(key.first, key.second);
  }
  curve.CalculateGradient();
  return curve;
}

TEST(KeyframeCurveTest, AddKeyCopiesTheValueAndLeavesTheTangentsZero) {
  KeyframeCurve curve;
  curve.AddKey(0.5f, 3.0f);
  ASSERT_EQ(1u, curve.keys.size());
  EXPECT_EQ(3.0f, curve.keys[0].value);
  EXPECT_EQ(3.0f, curve.keys[0].addedValue);
  EXPECT_EQ(0.5f, curve.keys[0].time);
  EXPECT_EQ(0.0f, curve.keys[0].tangentIn);
  EXPECT_EQ(0.0f, curve.keys[0].tangentOut);
}

TEST(KeyframeCurveTest, TangentsOfTwoAndThreeKeys) {
  FloatTraps traps;
  KeyframeCurve two = MakeCurve({{0, 0}, {1, 10}});
  EXPECT_FLOAT_EQ(5.0f, two.keys[0].tangentOut);
  EXPECT_FLOAT_EQ(5.0f, two.keys[1].tangentIn);

  KeyframeCurve three = MakeCurve({{0, 0}, {1, 10}, {2, 0}});
  EXPECT_FLOAT_EQ(5.0f, three.keys[0].tangentOut);
  EXPECT_FLOAT_EQ(0.0f, three.keys[1].tangentIn);
  EXPECT_FLOAT_EQ(0.0f, three.keys[1].tangentOut);
  EXPECT_FLOAT_EQ(-5.0f, three.keys[2].tangentIn);
  // The ends' other tangents are left as added.
  EXPECT_EQ(0.0f, three.keys[0].tangentIn);
  EXPECT_EQ(0.0f, three.keys[2].tangentOut);
}

TEST(KeyframeCurveTest, InnerTangentsShareByTheNeighbouringSpans) {
  KeyframeCurve curve = MakeCurve({{0, 0}, {1, 2}, {4, 6}});
  // m = (2 + 4) / 2 = 3; the spans 1 and 3 give 3 * 2/4 and 3 * 6/4.
  EXPECT_FLOAT_EQ(1.5f, curve.keys[1].tangentIn);
  EXPECT_FLOAT_EQ(4.5f, curve.keys[1].tangentOut);
}

struct ValueCase {
  float t;
  float value;
};

TEST(KeyframeCurveTest, ValuesAtAndBetweenKeysAndBeyondThem) {
  FloatTraps traps;
  KeyframeCurve two = MakeCurve({{0, 0}, {1, 10}});
  for (const ValueCase& row : std::vector<ValueCase>{{0.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f}}) {
    EXPECT_FLOAT_EQ(row.value, two.GetValue(row.t)) << "t = " << row.t;
  }
  KeyframeCurve three = MakeCurve({{0, 0}, {1, 10}, {2, 0}});
  // Segment 0 at c = 3: 28*0 + 12*5 + (-27)*10 + 18*0 = -210.
  // Before the first key and after the last one, segment 0 is extrapolated (c = -1 and c = 3).
  const std::vector<ValueCase> rows = {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}, {1.5f, 5.625f}, {3.0f, -210.0f},
                                       {-1.0f, 30.0f}};
  for (const ValueCase& row : rows) {
    EXPECT_FLOAT_EQ(row.value, three.GetValue(row.t)) << "t = " << row.t;
  }
}

// A particle's share of a negative life grows without end, and a segment may be short: the parameter
// stops 10,000 segment lengths out, where the cubic is still finite.
TEST(KeyframeCurveTest, ExtrapolationStopsTenThousandSegmentLengthsOut) {
  FloatTraps traps;
  // -10c³ + 15c² + 5c, within a millionth of its size: the terms are large.
  KeyframeCurve two = MakeCurve({{0, 0}, {1, 10}});
  EXPECT_NEAR(-1.249625e12f, two.GetValue(5e3f), 1e6f);
  EXPECT_NEAR(-9.9985e12f, two.GetValue(1e4f), 1e7f);
  EXPECT_EQ(two.GetValue(1e4f), two.GetValue(3e38f));
  EXPECT_NEAR(1.00015e13f, two.GetValue(-3e38f), 1e7f);
  // 10 (3c² - 2c³) at c = 10,000: the tangents of a segment this short are all but 0.
  KeyframeCurve brief = MakeCurve({{0, 0}, {1e-30f, 10}});
  EXPECT_NEAR(-1.9997e13f, brief.GetValue(1.0f), 1e7f);
  EXPECT_NEAR(-5.9994e9f, brief.GetGradient(1.0f), 1e4f);
}

TEST(KeyframeCurveTest, GradientIsPerUnitOfTheSegmentParameter) {
  FloatTraps traps;
  KeyframeCurve flat;
  flat.AddKey(0.0f, 0.0f);
  flat.AddKey(2.0f, 10.0f);
  EXPECT_FLOAT_EQ(15.0f, flat.GetGradient(1.0f));
  EXPECT_FLOAT_EQ(15.0f, flat.GetSegmentGradient(0, 0.5f));

  KeyframeCurve three = MakeCurve({{0, 0}, {1, 10}, {2, 0}});
  EXPECT_FLOAT_EQ(5.0f, three.GetGradient(0.0f));
  EXPECT_FLOAT_EQ(0.0f, three.GetGradient(1.0f));
  EXPECT_FLOAT_EQ(-13.75f, three.GetGradient(1.5f));
  EXPECT_FLOAT_EQ(0.0f, three.GetSegmentGradient(2, 0.5f));
}

TEST(KeyframeCurveTest, KeysAreSearchedInInsertionOrderUntilSorted) {
  KeyframeCurve curve;
  curve.AddKey(1.0f, 10.0f);
  curve.AddKey(0.0f, 0.0f);
  // Unsorted and with zero tangents, t = 0.5 falls in no segment; segment 0 runs from time 1 to 0.
  EXPECT_FLOAT_EQ(5.0f, curve.GetValue(0.5f));
  curve.CalculateGradient();
  EXPECT_EQ(0.0f, curve.keys[0].time);
  EXPECT_FLOAT_EQ(5.0f, curve.GetValue(0.5f));
  EXPECT_FLOAT_EQ(2.03125f, curve.GetValue(0.25f));
}

TEST(KeyframeCurveTest, DegenerateCurvesNeitherFaultNorReadOutside) {
  FloatTraps traps;
  KeyframeCurve empty;
  empty.CalculateGradient();
  EXPECT_EQ(0.0f, empty.GetValue(0.5f));
  EXPECT_EQ(0.0f, empty.GetGradient(0.5f));

  KeyframeCurve one = MakeCurve({{0.5f, 7.0f}});
  EXPECT_EQ(7.0f, one.GetValue(3.0f));

  // A zero-length segment gives its first key's value; keys of one time get flat tangents.
  KeyframeCurve same = MakeCurve({{1, 4}, {1, 4}, {1, 4}});
  EXPECT_EQ(4.0f, same.GetValue(1.0f));
  EXPECT_EQ(4.0f, same.GetValue(2.0f));
  EXPECT_EQ(0.0f, same.keys[1].tangentIn);
  EXPECT_EQ(0.0f, same.keys[1].tangentOut);
  EXPECT_EQ(0.0f, same.GetGradient(0.0f));
}

TEST(KeyframeCurveTest, LoadFromXmlReplacesTheKeysFromTheFirstKeyOn) {
  ObjectSmartPointer<XmlElement> element = testsupport::ParseElement(
      "<curve><note/><key value='0.0' time='0.0'/><key value='10.0' time='1.0'/>"
      "<point value='0.0' time='2.0'/></curve>");
  KeyframeCurve curve;
  curve.AddKey(5.0f, 5.0f);
  curve.LoadFromXml(element);
  ASSERT_EQ(3u, curve.keys.size());
  EXPECT_FLOAT_EQ(5.0f, curve.keys[0].tangentOut);
  EXPECT_FLOAT_EQ(-5.0f, curve.keys[2].tangentIn);
  EXPECT_FLOAT_EQ(10.0f, curve.GetValue(1.0f));
  element->MarkAllVisited();
}

// A key a file gives keeps values within the coordinates and times within a day: a tangent of the
// largest float, times a time, would overflow where the curve is asked for its value.
TEST(KeyframeCurveTest, LoadFromXmlHoldsEachKeyToTheCoordinatesAndADay) {
  const std::pair<const char*, const char*> cases[] = {
      {"<curve><key value='-10.0' time='0.7'/><key value='0.0' time='3.402823e+038/0x7F7FFFFF'/></curve>",
       "Error: The attribute \"time\" of <key> is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 86400"},
      {"<curve><key value='0.0' time='-1.0'/><key value='1.0' time='1.0'/></curve>",
       "Error: The attribute \"time\" of <key> is \"-1.0\": it must be between 0 and 86400"},
      {"<curve><key value='-3.402823e+038/0xFF7FFFFF' time='0.0'/><key value='1.0' time='1.0'/></curve>",
       "Error: The attribute \"value\" of <key> is \"-3.402823e+038/0xFF7FFFFF\": it must be between -100000 and "
       "100000"},
  };
  for (const auto& c : cases) {
    ObjectSmartPointer<XmlElement> element = testsupport::ParseElement(c.first);
    KeyframeCurve curve;
    EXPECT_EQ(testsupport::CaptureFailure([&] { curve.LoadFromXml(element); }).Head(), c.second);
    element->MarkAllVisited();
  }
  // At the bounds, the tangents and a value far beyond the keys stay finite.
  ObjectSmartPointer<XmlElement> element = testsupport::ParseElement(
      "<curve><key value='-100000.0' time='0.0'/><key value='100000.0' time='86400.0'/></curve>");
  KeyframeCurve curve;
  curve.LoadFromXml(element);
  FloatTraps traps;
  EXPECT_TRUE(std::isfinite(curve.GetValue(-1.0e30f)));
  EXPECT_TRUE(std::isfinite(curve.GetGradient(1.0e30f)));
  element->MarkAllVisited();
}

}  // namespace
