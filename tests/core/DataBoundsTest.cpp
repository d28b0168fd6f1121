// The shared bounds: each rule keeps the value its readers had before it was named, in numbers and words.
#include <gtest/gtest.h>

#include <string>

#include "core/DataBounds.h"
#include "core/DataRule.h"

namespace {

// Compares the shared bounds with the limits written out in words. A rule builds its words from
// the numbers it holds, so one text comparison covers both ends, and changing a bound without
// changing its row fails. The shortest step is also compared as a number, in both of its types.
struct BoundRow {
  DataRule<float> rule;
  const char* words;  // after "it must be "
};

TEST(DataBoundsTest, EachSharedRuleSaysTheBoundsItHolds) {
  const BoundRow rows[] = {
      {bounds::DURATION, "between 0 and 86400"},
      {bounds::PERIOD, "between 0.001 and 86400"},
      {bounds::SCALE, "between 0.01 and 100"},
      {bounds::FACTOR, "between 0 and 100"},
      {bounds::ANGLE, "between -360 and 360"},
      {bounds::CHANGE_SPEED, "between 0 and 1000"},
      {bounds::SHARE, "between 0 and 1"},
      {Between(0.0f, bounds::MAX_CLOCK_SECONDS), "between 0 and 1e+06"},
      {Between(-bounds::MAX_WINDING_DEGREES, bounds::MAX_WINDING_DEGREES), "between -1e+06 and 1e+06"},
  };
  for (const BoundRow& row : rows) {
    EXPECT_EQ(row.rule.Words(), row.words);
  }
  // Checked apart from the table, whose rows take float rules.
  EXPECT_EQ(bounds::ALPHA_BYTE.Words(), "between 0 and 255");
  EXPECT_EQ(bounds::COORDINATE.Words(), "between -100000 and 100000");
}

TEST(DataBoundsTest, TheShortestStepIsAMillisecondAsAFloatAndAsADouble) {
  EXPECT_EQ(bounds::MIN_STEP_SECONDS, 0.001f);
  // The double needs its own literal: 0.001f widened to double is about 0.00100000005, which is
  // not equal to 0.001 and would not give the same words.
  EXPECT_EQ(bounds::MIN_STEP_SECONDS_AS_DOUBLE, 0.001);
  EXPECT_EQ(Between(bounds::MIN_STEP_SECONDS_AS_DOUBLE, 1.0).Words(), "between 0.001 and 1");
}

}  // namespace
