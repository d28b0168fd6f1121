// Math, math and the random generator: the sequence, the draw ranges and the numeric helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Float.h"
#include "core/Int.h"
#include "core/Math.h"
#include "core/Random.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// Pins the exact results of the random generator and the numeric helpers. The generator is state
// shared by the whole process, so the fixture seeds it with 1 before each test, and tests that
// need a particular draw seed it again just before the call. Many comparisons are exact to the
// bit, so a change in the order of float operations can fail them.
class MathTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    testsupport::LogInTempFolder::SetUp();
    math::SeedRandom(1);
  }
};

TEST_F(MathTest, TheGeneratorGivesTheClassicSequence) {
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) {
    EXPECT_EQ(math::RandomNumber(), value);
  }
  // Seeding again restarts the sequence from its first number.
  math::SeedRandom(1);
  EXPECT_EQ(math::RandomNumber(), 41);
}

TEST_F(MathTest, TheGeneratorCoversItsWholeRange) {
  // Each bound starts at the opposite end, so only real draws can move it to 0 and 32767. With a
  // fixed seed the 200000 draws are the same on every run.
  int lowest = math::RANDOM_MAX;
  int highest = 0;
  for (int i = 0; i < 200000; ++i) {
    int value = math::RandomNumber();
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
}

// Seeds whose next number is the largest (32767) and the smallest (0) the generator gives.
const unsigned TOP_SEED = 4028364353u;
const unsigned BOTTOM_SEED = 2708534849u;

TEST_F(MathTest, SeedsForTheExtremeDrawsGiveThem) {
  math::SeedRandom(TOP_SEED);
  EXPECT_EQ(math::RandomNumber(), 32767);
  math::SeedRandom(BOTTOM_SEED);
  EXPECT_EQ(math::RandomNumber(), 0);
}

TEST_F(MathTest, IntegerDrawsReachBothEndsAndNeverTheUpperOne) {
  struct IntRange {
    int lo, hi;
  };
  const IntRange ranges[] = {{0, 1}, {0, 2}, {-5, 5}, {3, 10}, {0, 8192}, {0, 100000}, {-100000, 100000}, {0, 30000000}};
  for (const IntRange& r : ranges) {
    for (unsigned seed : {TOP_SEED, BOTTOM_SEED}) {
      // The upper end is exclusive: for {3, 10} the largest draw must give 9 and the smallest 3.
      int expected = seed == TOP_SEED ? r.hi - 1 : r.lo;
      math::SeedRandom(seed);
      EXPECT_EQ(math::random(r.lo, r.hi), expected) << r.lo << ".." << r.hi;
      // The overloads with one argument start at 0, so only ranges with that lower end can be
      // compared. Each call consumes a number, hence the new seed before each one.
      if (r.lo == 0) {
        math::SeedRandom(seed);
        EXPECT_EQ(math::random(r.hi), expected) << r.hi;
        math::SeedRandom(seed);
        EXPECT_EQ(math::random(static_cast<unsigned>(r.hi)), static_cast<unsigned>(expected)) << r.hi;
      }
    }
  }
}

TEST_F(MathTest, SmallRangesCoverEveryValue) {
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 10000; ++i) {
    int value = math::random(3, 13);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 13);
    ++seen[value - 3];
  }
  for (int count : seen) {
    // 10000 draws over ten values give about 1000 each; 800 leaves room for the spread.
    EXPECT_GT(count, 800);
  }
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(math::random(0, 1), 0);
  }
}

TEST_F(MathTest, FloatDrawsStayAThousandthBelowTheUpperEnd) {
  math::SeedRandom(TOP_SEED);
  // The largest draw is a share of 1, so the result is 2 + (1 - 0.001) = 2.999.
  EXPECT_FLOAT_EQ(math::random(2.0f, 3.0f), 2.999f);
  math::SeedRandom(TOP_SEED);
  EXPECT_FLOAT_EQ(math::random(4.0f), 3.999f);
  math::SeedRandom(BOTTOM_SEED);
  EXPECT_EQ(math::random(2.0f, 3.0f), 2.0f);
  math::SeedRandom(BOTTOM_SEED);
  EXPECT_EQ(math::random(4.0f), 0.0f);
  // The particle systems' draw keeps its margin unscaled, also below an empty range.
  math::SeedRandom(TOP_SEED);
  // With an empty range the width is 0 - 0.001, so the largest draw lands below the lower end, at
  // 4.999.
  EXPECT_FLOAT_EQ(math::RandomInRange(5.0f, 5.0f), 4.999f);
  math::SeedRandom(BOTTOM_SEED);
  EXPECT_EQ(math::RandomInRange(5.0f, 5.0f), 5.0f);
}

TEST_F(MathTest, DrawsFollowTheFormulaOnTheSequence) {
  // The first number after seeding with 1 is 41.
  const float r = 3.0518509e-05f;
  // The number is multiplied by the width before r. The comparison is exact, so this order
  // matters.
  EXPECT_EQ(math::random(10.0f, 20.0f), 10.0f + 41.0f * ((20.0f - 10.0f) - 0.001f) * r);
  math::SeedRandom(1);
  EXPECT_EQ(math::random(100), static_cast<int>(41.0f * r * (100 - 0.001f)));
  math::SeedRandom(1);
  // Discards 41, so that the next draw uses 18467: a share of about 0.5636, times 99.999, is cut
  // to 56.
  math::RandomNumber();
  EXPECT_EQ(math::random(0, 100), static_cast<int>(18467.0f * r * (100 - 0.001f)));
  // RandomInRange takes the share of the number first.
  math::SeedRandom(1);
  EXPECT_EQ(math::RandomInRange(10.0f, 20.0f), 10.0f + 41.0f * r * ((20.0f - 10.0f) - 0.001f));
}

TEST_F(MathTest, PiIsOneStepBelowTheNearestFloat) {
  // The last digit is A where the nearest float has B, so the two constants are not
  // interchangeable in exact comparisons.
  EXPECT_EQ(Float::BitsOf(Math::PI), 0x40490FDAu);
}

TEST_F(MathTest, NearestPiIsTheFloatNearestToPi) {
  EXPECT_EQ(Float::BitsOf(Math::NEAREST_PI), 0x40490FDBu);
  EXPECT_EQ(Math::NEAREST_PI, static_cast<float>(M_PI));
}

TEST_F(MathTest, CeilRoundsUpToWholeNumbers) {
  const struct {
    float value;
    int expected;
  } cases[] = {{0.0f, 0}, {1.0f, 1}, {1.25f, 2}, {2.9999f, 3}, {-1.5f, -1}, {-0.25f, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Math::ceil(c.value), c.expected) << c.value;
  }
}

TEST_F(MathTest, SignAbsAndClamp) {
  EXPECT_EQ(Math::sign(-0.0f), 0);
  EXPECT_EQ(Math::sign(-3.0f), -1);
  EXPECT_EQ(Math::sign(1e-30f), 1);
  // NaN is neither above nor below zero, so it reaches the check for zero and fails it.
  EXPECT_EQ(CaptureFailure([] { Math::sign(std::nanf("")); }).Head(), "Assertion failed: value == 0");
  EXPECT_EQ(Math::abs(-7), 7);
  EXPECT_EQ(Math::abs(Int::MAX_VALUE), Int::MAX_VALUE);
  // The smallest int has no positive counterpart: 2147483648 does not fit.
  EXPECT_EQ(CaptureFailure([] { Math::abs(Int::MIN_VALUE); }).Head(), "Assertion failed: value != Int::MIN_VALUE");
  EXPECT_EQ(math::clamp01(-0.5f), 0.0f);
  EXPECT_EQ(math::clamp01(1.5f), 1.0f);
  EXPECT_EQ(math::clamp01(0.25f), 0.25f);
  EXPECT_EQ(math::lerp(2.0f, 4.0f, 0.25f), 2.5f);
  // The unsigned form must also go downwards, although 100u - 200u would wrap: 200 - 0.25 * 100 =
  // 175.
  EXPECT_EQ(math::lerp(200u, 100u, 0.25f), 175u);
}

TEST_F(MathTest, Log2CountsHalvingsAndRejectsValuesBelowOne) {
  EXPECT_EQ(math::log2(1), 0);
  EXPECT_EQ(math::log2(2), 1);
  EXPECT_EQ(math::log2(1024), 10);
  EXPECT_EQ(math::log2(1 << 30), 30);
  for (int bad : {0, -1, -1024}) {
    EXPECT_EQ(CaptureFailure([&] { math::log2(bad); }).Head(), "Assertion failed: value > 0") << bad;
  }
}

TEST_F(MathTest, VectorHelpers) {
  math::Vector3 x{1, 0, 0};
  math::Vector3 y{0, 1, 0};
  math::Vector3 z = math::Cross(x, y);
  EXPECT_EQ(z.z, 1.0f);
  EXPECT_EQ(math::Dot(x, y), 0.0f);
  // The length is 5, so the parts become 3/5 and 4/5.
  math::Vector3 n = math::Normalize(math::Vector3{3, 0, 4});
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
  EXPECT_FLOAT_EQ(math::Length(math::Vector3{2, 3, 6}), 7.0f);
  EXPECT_FLOAT_EQ(math::atan(1.0f), Math::PI / 4);
}

}  // namespace
