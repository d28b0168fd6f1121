// The adaptive timer speed: its change after a level by the time left and the level number, its clamp, and the timer's factor.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "core/Float.h"
#include "game/match3/TimeMultiplier.h"
#include "storage/PermanentStorage.h"
#include "support/DeviceTestSupport.h"
#include "support/FailureCapture.h"
#include "support/SavedValue.h"

namespace {

class TimeMultiplierTest : public testsupport::StorageFolderTest {};

TEST_F(TimeMultiplierTest, AdaptFollowsTheTableOfTimeLeftAndLevelNumberAndStaysWithinSeven) {
  struct Row {
    int level;
    float before;
    float progress;
    float after;
  };
  const Row rows[] = {
      {25, 0.0f, 0.51f, 0.3f},   {25, 0.0f, 0.5f, 0.1f},    {25, 0.0f, 0.31f, 0.1f},  {25, 0.0f, 0.3f, 0.0f},
      {25, 1.0f, 0.11f, 1.0f},   {25, 0.0f, 0.1f, -0.1f},   {25, 0.0f, 0.06f, -0.1f}, {25, 0.0f, 0.05f, -0.3f},
      {25, 0.0f, 0.005f, -0.3f}, {25, 0.0f, 0.004f, -1.0f}, {25, 0.0f, 0.0f, -1.0f},  {21, 0.0f, 0.9f, 0.3f},
      // Levels 1 to 20: a win with more than 10 % left slows the timer as much as a loss.
      {20, 0.0f, 0.9f, -1.0f},   {1, 2.0f, 0.11f, 1.0f},    {20, 0.0f, 0.1f, -0.1f},  {20, 0.0f, 0.04f, -0.3f},
      {30, 6.9f, 0.8f, 7.0f},    {30, -6.5f, 0.0f, -7.0f},  {30, 7.0f, 0.6f, 7.0f},   {30, -7.0f, 0.6f, -6.7f},
  };
  TimeMultiplier multiplier;
  for (const Row& row : rows) {
    PermanentStorage::SetLocalInt("LevelNumber", row.level);
    PermanentStorage::SetLocalFloat("Time Multiplier", row.before);
    multiplier.AdaptToProgress(row.progress);
    EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Time Multiplier"), row.after)
        << "level " << row.level << ", n " << row.before << ", progress " << row.progress;
  }
}

TEST_F(TimeMultiplierTest, WithoutALevelNumberTheLevelCountsAsEarlyAndWithoutAValueNIsZero) {
  TimeMultiplier multiplier;
  multiplier.AdaptToProgress(0.9f);
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Time Multiplier"), -1.0f);
}

TEST_F(TimeMultiplierTest, TheFactorIsPointNineToTheWholePartOfN) {
  struct Row {
    float n;
    float factor;
  };
  const Row rows[] = {{0.0f, 1.0f},         {0.9f, 1.0f},         {-0.9f, 1.0f},        {-0.5f, 1.0f},
                      {2.5f, 0.81f},        {3.0f, 0.729f},       {-1.5f, 1.0f / 0.9f}, {-2.0f, 1.0f / 0.81f},
                      {7.0f, 0.4782969f},   {-7.0f, 1.0f / 0.4782969f}};
  TimeMultiplier multiplier;
  for (const Row& row : rows) {
    PermanentStorage::SetLocalFloat("Time Multiplier", row.n);
    EXPECT_FLOAT_EQ(multiplier.GetFactor(), row.factor) << row.n;
  }
  PermanentStorage::UndefLocalName("Time Multiplier");
  EXPECT_EQ(multiplier.GetFactor(), 1.0f) << "default 0";
}

// The factor is a power of 0.9 by the stored value: one beyond seven either way, which no adaptation
// stores, is told naming the variable rather than looping over its whole part or dividing by nothing.
TEST_F(TimeMultiplierTest, AStoredValueBeyondSevenIsToldWhenTheFactorIsRead) {
  for (float n : {7.5f, -8.0f, FLT_MAX, -FLT_MAX}) {
    testsupport::HoldAsSaved("Time Multiplier", n);
    TimeMultiplier multiplier;
    EXPECT_EQ(testsupport::CaptureFailure([&] { multiplier.GetFactor(); }).Head(),
              "Error: The value \"Time Multiplier\" is \"" + Float::ToString(n) + "\": it must be between -7 and 7")
        << n;
  }
}

}  // namespace
