// Motion utilities: the changers' keys, the path's origin, the sway, the wrapping counter and a transporter's start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "graphics/Transporter.h"
#include "graphics/ValueChangers.h"
#include "graphics/Wobble.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using testsupport::CaptureFailure;
using testsupport::ParseElement;

// Checks small motion helpers by exact numbers: changers and a path mover read their keys from XML
// elements parsed in the test, while the wobble, the cyclic counter and the transporter take plain
// constructor arguments. A test builds its objects, asks for values at chosen progress points or
// after an update, and compares them. Where bad input must be refused, the action runs inside
// CaptureFailure and the first part of the reported message is compared word for word, so a
// reworded message breaks a test here.
class MotionUtilitiesTest : public testsupport::LogInTempFolder {};

// The keys carry no times and are spread evenly over the progress: three keys lie at 0, 0.5 and 1,
// so asking at those points gives the written values without any blending between neighbours.
TEST_F(MotionUtilitiesTest, ScaleAndAngleFollowTheirValueKeys) {
  // The test holds the strong pointer while both changers get only weak ones to the same element.
  ObjectSmartPointer<XmlElement> keys =
      ParseElement("<scale><key value=\"1.0\"/><key value=\"2.0\"/><key value=\"1.5\"/></scale>");
  ScaleChanger scale{WeakObjectSmartPointer<XmlElement>(keys)};
  AngleChanger angle{WeakObjectSmartPointer<XmlElement>(keys)};
  EXPECT_FLOAT_EQ(1.0f, scale.GetScale(0.0f));
  EXPECT_FLOAT_EQ(2.0f, scale.GetScale(0.5f));
  EXPECT_FLOAT_EQ(1.5f, scale.GetScale(1.0f));
  EXPECT_FLOAT_EQ(2.0f, angle.GetAngle(0.5f));
}

// A null element is legal input, unlike one with too few keys: each class then answers with its
// neutral value, which changes neither size, rotation nor place.
TEST_F(MotionUtilitiesTest, WithoutAnElementTheScaleIsOneAndTheAngleZero) {
  ScaleChanger scale{WeakObjectSmartPointer<XmlElement>()};
  AngleChanger angle{WeakObjectSmartPointer<XmlElement>()};
  PathMover path{WeakObjectSmartPointer<XmlElement>()};
  EXPECT_EQ(1.0f, scale.GetScale(0.3f));
  EXPECT_EQ(0.0f, angle.GetAngle(0.3f));
  EXPECT_EQ(FPoint(), path.GetPosition(0.3f));
}

// Data errors come out of the constructors, so most cases only construct. The progress of 1.5 is
// the exception: its changer is built from good keys and fails in GetScale.
TEST_F(MotionUtilitiesTest, BadKeysAreDataErrorsAndABadProgressFails) {
  ObjectSmartPointer<XmlElement> single = ParseElement("<s><key value=\"1.0\"/></s>");
  ObjectSmartPointer<XmlElement> two = ParseElement("<s><key value=\"1.0\"/><key value=\"3.0\"/></s>");
  ObjectSmartPointer<XmlElement> offOrigin = ParseElement("<p><k x=\"1\" y=\"0\"/><k x=\"10\" y=\"5\"/></p>");
  // The x of 0 is right here, so only the check of y can fail; offOrigin is the reverse, with y
  // right and x wrong.
  ObjectSmartPointer<XmlElement> belowOrigin = ParseElement("<p><k x=\"0\" y=\"-2\"/><k x=\"10\" y=\"5\"/></p>");
  ObjectSmartPointer<XmlElement> onePoint = ParseElement("<p><k x=\"0\" y=\"0\"/></p>");
  ObjectSmartPointer<XmlElement> hugeScale =
      ParseElement("<s><key value=\"1.0\"/><key value=\"3.402823e+038/0x7F7FFFFF\"/></s>");
  // 3600.5 lies just past the limit of 3600, and the first key is valid, so the message must come
  // from the second key.
  ObjectSmartPointer<XmlElement> manyTurns = ParseElement("<s><key value=\"0.0\"/><key value=\"3600.5\"/></s>");
  // Each pair holds an action and the message it must give. The lambdas capture by reference, so
  // the elements above have to outlive the loop that runs them.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { ScaleChanger{WeakObjectSmartPointer<XmlElement>(single)}; },
       "Error: <s> holds 1 <key>, fewer than the 2 that a curve needs, one at each end"},
      {[&] { AngleChanger{WeakObjectSmartPointer<XmlElement>(single)}; },
       "Error: <s> holds 1 <key>, fewer than the 2 that a curve needs, one at each end"},
      {[&] { PathMover{WeakObjectSmartPointer<XmlElement>(offOrigin)}; },
       "Error: The attribute \"x\" of <k> is \"1\": it must be 0 in the first key, where the mover starts"},
      {[&] { PathMover{WeakObjectSmartPointer<XmlElement>(belowOrigin)}; },
       "Error: The attribute \"y\" of <k> is \"-2\": it must be 0 in the first key, where the mover starts"},
      {[&] { PathMover{WeakObjectSmartPointer<XmlElement>(onePoint)}; },
       "Error: <p> holds 1 <key>, fewer than the 2 that a curve needs, one at each end"},
      {[&] { ScaleChanger(WeakObjectSmartPointer<XmlElement>(two)).GetScale(1.5f); },
       "Assertion failed: 0 <= p && p <= 1"},
      {[&] { ScaleChanger{WeakObjectSmartPointer<XmlElement>(hugeScale)}; },
       "Error: The attribute \"value\" of <key> is \"3.402823e+038/0x7F7FFFFF\": it must be between -100 and 100"},
      {[&] { AngleChanger{WeakObjectSmartPointer<XmlElement>(manyTurns)}; },
       "Error: The attribute \"value\" of <key> is \"3600.5\": it must be between -3600 and 3600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, CaptureFailure(c.first).Head());
  }
}

// With three points the middle one is reached at exactly 0.5, although the two stretches differ in
// length: progress is shared by key, not by distance.
TEST_F(MotionUtilitiesTest, PathStartsAtTheOriginAndEndsAtItsLastPoint) {
  ObjectSmartPointer<XmlElement> points =
      ParseElement("<p><k x=\"0\" y=\"0\"/><k x=\"40\" y=\"10\"/><k x=\"100\" y=\"-20\"/></p>");
  PathMover path{WeakObjectSmartPointer<XmlElement>(points)};
  EXPECT_EQ(FPoint(0, 0), path.GetPosition(0.0f));
  EXPECT_EQ(FPoint(40, 10), path.GetPosition(0.5f));
  EXPECT_EQ(FPoint(100, -20), path.GetPosition(1.0f));
}

TEST_F(MotionUtilitiesTest, WobbleTurnsByItsSpeedAndIgnoresStalls) {
  // A fixed seed makes the random amplitude and phase the same on every run.
  math::SeedRandom(7);
  Wobble wobble(5.0f, 8.0f, 1.0f, 1.0f);
  EXPECT_GE(wobble.amplitude, 5.0f);
  EXPECT_LT(wobble.amplitude, 8.0f);
  // The offset already lies on the circle with the amplitude as its radius before the first
  // update.
  EXPECT_NEAR(wobble.amplitude, std::hypot(wobble.offset.GetX(), wobble.offset.GetY()), 1e-4f);
  float phase = wobble.phase;
  // An update of 0.2 counts as a stall and leaves the phase alone, while the 0.1 below is short
  // enough to turn it.
  wobble.Update(0.2f);
  EXPECT_EQ(phase, wobble.phase);
  wobble.Update(0.1f);
  float step = wobble.phase - phase;
  // The phase may have wrapped past a full turn, which makes the difference negative. From 6.25 to
  // 0.067 it is -6.183, and adding a turn gives 0.1 again.
  if (step < 0.0f) {
    step += 6.283185f;
  }
  EXPECT_GE(step, 0.0999f - 1e-6f);
  EXPECT_LE(step, 0.1f + 1e-6f);
  // The sine repeats each turn, so phase + step needs no wrapping here.
  EXPECT_FLOAT_EQ(-wobble.amplitude * std::sin(phase + step), wobble.offset.GetX());
}

TEST_F(MotionUtilitiesTest, CyclicFloatWrapsAtItsPeriod) {
  CyclicFloat counter(2.0f);
  // Two whole periods drop out: 5 - 2 * 2 = 1. The share below is that rest over the period, 1 /
  // 2.
  EXPECT_EQ(1.0f, counter.Advance(5.0f));
  EXPECT_EQ(0.5f, counter.GetShare());
  EXPECT_EQ("Assertion failed: f >= 0", CaptureFailure([&] { counter.Advance(-1.0f); }).Head());
}

TEST_F(MotionUtilitiesTest, TransporterStartsAtItsStartWithItsModeData) {
  Transporter falling(100.0f, 300.0f, 50.0f, 0.0f, 1.0f, 2.0f, 1.5f, 3, 80.0f, 0.0f, 3.0f);
  EXPECT_EQ(-1.0f, falling.speed.GetX());
  EXPECT_EQ(FPoint(100.0f, 300.0f), falling.position);
  EXPECT_EQ(1.0f, falling.value);
  EXPECT_EQ(0.0f, falling.time);
  EXPECT_EQ(0.0f, falling.angle);
  EXPECT_TRUE(falling.hop.keys.empty());
  // Only the first argument differs from the falling one. It was 100, above the 50 passed third,
  // and is now 0, below it, so the sign of the horizontal speed flips.
  Transporter right(0.0f, 300.0f, 50.0f, 0.0f, 1.0f, 2.0f, 1.5f, 3, 80.0f, 0.0f, 3.0f);
  EXPECT_EQ(1.0f, right.speed.GetX());

  Transporter hopping(10.0f, 20.0f, 10.0f, 40.0f, 0.0f, 1.0f, 1.0f, 2, 7.0f, 0.0f, 0.0f);
  EXPECT_EQ(7.0f, hopping.speed.GetX());
  // The hop curve has three keys, going from 0 up to 40 at half time and back to 0. The check is
  // an ASSERT because the frames below are read from these keys.
  ASSERT_EQ(3u, hopping.hop.keys.size());
  EXPECT_EQ(0.0f, hopping.hop.getGlobalFrame(0.0f));
  EXPECT_EQ(40.0f, hopping.hop.getGlobalFrame(0.5f));
  EXPECT_EQ(0.0f, hopping.hop.getGlobalFrame(1.0f));
}

}  // namespace
