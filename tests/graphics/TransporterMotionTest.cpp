// Transporter motion: each mode's law step by step, the end tested before the step, the value after the duration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/Transporter.h"

namespace {

// The state after one step.
struct Step {
  float x;
  float y;
  float value;
  bool finished;
};

// The constructor's arguments in its order.
struct Start {
  float fromX, fromY, toX, toY, valueFrom, valueTo, duration;
  int mode;
  float speedX, speedY, turnRate;
};

// Each step's expectation continues from the state the step before left behind, since one
// transporter is advanced through the whole list by the same dt.
struct Row {
  std::string name;
  Start start;
  float dt;
  std::vector<Step> steps;
};

TEST(TransporterMotionTest, EachModeFollowsItsLawStepByStep) {
  std::vector<Row> rows;
  // After 0.1 of 0.2 s the factor is 0.5, giving (50, 25) and 0.75. The second step uses up the
  // time and only reports the end, so position and value keep their halfway numbers instead of
  // jumping to the target.
  rows.push_back({"linear: halfway, then still once its time is up",
                  {0, 0, 100, 50, 0.5f, 1.0f, 0.2f, 0, 0, 0, 0}, 0.1f,
                  {{50, 25, 0.75f, false}, {50, 25, 0.75f, true}, {50, 25, 0.75f, true}}});
  // Gravity is added before the move: 250 + 1200 × 0.1 = 370, so y drops 37 to 263. The next speed
  // of 490 would reach 214, which is below the target and is cut to 256. x gains 20 × 0.1 = 2 per
  // step until the fall has ended.
  rows.push_back({"fall at 250 px/s: 263, then clamped to 256, x never clamped",
                  {10, 300, 10, 256, 1, 1, 5, 1, 20, 250, 0}, 0.1f,
                  {{12, 263, 1, false}, {14, 256, 1, true}, {14, 256, 1, true}}});
  // The speed runs along the diagonal: after 0.1 s it is 84.85, which is 8.485 px of path or 6 px
  // per axis. The second step doubles this to 12. The target's x lies to the left, so x shrinks.
  rows.push_back({"diagonal to the left: 6 px along each axis in the first tenth of a second",
                  {100, 300, 50, 0, 1, 1, 5, 3, 80, 0, 0}, 0.1f,
                  {{94, 294, 1, false}, {82, 282, 1, false}}});
  rows.push_back({"diagonal to the right", {100, 300, 150, 0, 1, 1, 5, 3, 80, 0, 0}, 0.1f,
                  {{106, 294, 1, false}}});
  // The factor is (cos(π × (1 + t)) + 1) / 2: at t = 0.25 it gives 0.14644661, at t = 0.5 exactly
  // half. The value stays linear and is 0.25 after the first step.
  rows.push_back({"eased: slow start, halfway at half time",
                  {0, 0, 100, 200, 0, 1, 1, 5, 0, 0, 0}, 0.25f,
                  {{14.644661f, 29.289322f, 0.25f, false}, {50, 100, 0.5f, false}}});
  // Halfway through the duration the value is 0.25. Once the 0.1 s are used up it becomes 1
  // although valueTo is 0.5, while the fall itself goes on: 60 × 0.05 = 3 px, then 120 × 0.05 = 6
  // px.
  rows.push_back({"a fall past its duration is drawn at scale 1, not its end scale",
                  {0, 300, 0, 0, 0, 0.5f, 0.1f, 1, 0, 0, 0}, 0.05f,
                  {{0, 297, 0.25f, false}, {0, 291, 1, false}}});
  // The clamp holds for any y at or below the target, so a start at 100 is set to 200 at once and
  // counts as landed.
  rows.push_back({"a fall to a target above its start ends on its first step",
                  {0, 100, 0, 200, 1, 1, 1, 1, 0, 0, 0}, 0.1f, {{0, 200, 1, true}}});
  rows.push_back({"in place: only value and angle change", {5, 6, 50, 60, 0, 1, 0.7f, 4, 0, 0, 2}, 0.35f,
                  {{5, 6, 0.5f, false}, {5, 6, 0.5f, true}}});
  // The straight middle between 20 and 40 would be 30; the curve lifts y to 60.
  rows.push_back({"hop: at the top of its curve halfway", {10, 20, 10, 40, 1, 1, 1, 2, 7, 0, 0}, 0.5f,
                  {{10, 60, 1, false}}});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Start& s = row.start;
    Transporter transporter(s.fromX, s.fromY, s.toX, s.toY, s.valueFrom, s.valueTo, s.duration, s.mode, s.speedX,
                            s.speedY, s.turnRate);
    for (size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      transporter.Update(row.dt);
      // Positions are compared with a tolerance because rounding adds up from step to step.
      EXPECT_NEAR(row.steps[i].x, transporter.position.GetX(), 1e-3f);
      EXPECT_NEAR(row.steps[i].y, transporter.position.GetY(), 1e-3f);
      EXPECT_FLOAT_EQ(row.steps[i].value, transporter.value);
      EXPECT_EQ(row.steps[i].finished, transporter.IsFinished());
    }
  }
}

TEST(TransporterMotionTest, AFallSpeedGrowsByGravityAndTheAngleByTheTurnRate) {
  Transporter fall(0, 300, 0, 0, 1, 1, 1, 1, 0, 250, 3);
  fall.Update(0.1f);
  // 250 + 1200 × 0.1 = 370; a positive y speed points down, towards smaller y.
  EXPECT_FLOAT_EQ(370.0f, fall.speed.GetY());
  EXPECT_FLOAT_EQ(0.3f, fall.angle);
  Transporter diagonal(0, 300, 10, 0, 1, 1, 1, 3, 0, 0, 0);
  diagonal.Update(0.1f);
  // Along the diagonal only 1200 / √2 of the gravity acts, so 0.1 s adds 84.85.
  EXPECT_NEAR(84.852814f, diagonal.speed.GetY(), 1e-3f);
}

TEST(TransporterMotionTest, TheEasingUsesItsOwnPiNotTheNearestFloat) {
  // A quarter through, over a long way, the two factors differ in the last bits.
  Transporter eased(0, 0, 1000000, 0, 1, 1, 1, 5, 0, 0, 0);
  eased.Update(0.25f);
  const float withOwnPi = (std::cos(1.25f * 3.1415925f) + 1.0f) * 0.5f * 1000000.0f;
  const float withNearest = (std::cos(1.25f * 3.1415927f) + 1.0f) * 0.5f * 1000000.0f;
  // Guards the test itself: if both constants gave the same float, the exact comparison below
  // could not tell them apart.
  ASSERT_NE(withOwnPi, withNearest);
  EXPECT_EQ(withOwnPi, eased.position.GetX());
}

TEST(TransporterMotionTest, ABounceRisesAboveItsEndAndComesBackToExactlyZero) {
  // The landing bounce: from just below 0 up to 0 with an upward start speed and no duration.
  Transporter bounce(0, -0.001f, 0, 0, 1, 1, 0, 1, 0, -300, 0);
  EXPECT_FALSE(bounce.IsFinished());
  float highest = bounce.position.GetY();
  int steps = 0;
  // The step limit turns a bounce that does not land into a failed check instead of an endless
  // loop.
  while (!bounce.IsFinished() && steps < 100) {
    bounce.Update(0.01f);
    highest = std::max(highest, bounce.position.GetY());
    ++steps;
  }
  // Exact equality holds because landing assigns the end position rather than coming near it.
  EXPECT_EQ(0.0f, bounce.position.GetY());
  EXPECT_EQ(1.0f, bounce.value);
  // v² / (2 g) = 37.5 px, less v × dt / 2 because each step speeds up before it moves.
  EXPECT_NEAR(36.0f, highest, 0.01f);
  // The flight lasts 2 × 300 / 1200 = 0.5 s, which is about 50 steps of 0.01 s.
  EXPECT_NEAR(50, steps, 2);
}

TEST(TransporterMotionTest, GravityIsOneProgramWideValue) {
  EXPECT_EQ(1200.0f, Transporter::GetGravity());
  Transporter::SetGravity(600.0f);
  Transporter fall(0, 300, 0, 0, 1, 1, 1, 1, 0, 250, 0);
  fall.Update(0.1f);
  // The value is shared by the whole program and outlives this test; the other expectations here
  // count on 1200.
  Transporter::SetGravity(1200.0f);
  // With half the gravity the speed is 250 + 60 = 310, and y falls 31 px to 269.
  EXPECT_FLOAT_EQ(310.0f, fall.speed.GetY());
  EXPECT_FLOAT_EQ(269.0f, fall.position.GetY());
}

}  // namespace
