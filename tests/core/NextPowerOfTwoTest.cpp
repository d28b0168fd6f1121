// Rounding texture sides up to powers of two.
#include <gtest/gtest.h>

#include "core/Math.h"

namespace {

// Checks rounding up from a table: powers of two stay as they are, 1025 goes to 2048, and zero and
// negative values give 1. The largest case is 1 << 30.
struct RoundingCase {
  int value;
  int expected;
};

TEST(NextPowerOfTwoTest, RoundsUpToTheSmallestPowerOfTwoThatHoldsTheValue) {
  const RoundingCase cases[] = {
      {-5, 1},  {0, 1},     {1, 1},       {2, 2},       {3, 4},          {4, 4},
      {5, 8},   {100, 128}, {800, 1024},  {1024, 1024}, {1025, 2048},    {(1 << 30) - 1, 1 << 30},
      {1 << 30, 1 << 30},
  };
  for (const RoundingCase& c : cases) {
    EXPECT_EQ(math::NextPowerOfTwo(c.value), c.expected) << c.value;
  }
}

}  // namespace
