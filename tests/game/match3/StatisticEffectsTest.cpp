// The level-complete screen's text effects on the recording device: the count that moves and ends, the text that flies in and stays, the text that spins into place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StatisticFixture.h"
#include "game/match3/FlyTextEffect.h"
#include "game/match3/RotateInEffect.h"
#include "game/match3/TimerBonusEffect.h"

namespace match3test {
namespace {

// Steps three text effects through time by hand and compares their value, position, scale, angle
// and alpha with figures worked out from their durations and delays. Drawn quads from the
// recording device confirm that what reaches the screen agrees with what the effects report, and
// the recorded sound calls show when something plays. Tests pass time differences to Update, so
// each one carries its own running clock.
float SpanX(const std::vector<Drawn>& quads) {
  // The limits start inverted so that the first quad replaces both. An empty list would give a
  // huge negative width, which is why callers assert that something was drawn first.
  float left = 1e9f, right = -1e9f;
  for (const Drawn& quad : quads) {
    left = std::min(left, quad.left);
    right = std::max(right, quad.right);
  }
  return right - left;
}

class StatisticEffectsTest : public StatisticTest {
 protected:
  std::vector<Drawn> DrawNow(EffectBase& effect) {
    // Emptying the log first means the quads returned come from this one Draw and not from earlier
    // frames.
    _log->Clear();
    effect.Draw();
    return Drawing();
  }
};

TEST_F(StatisticEffectsTest, ACountOfOneAndAQuarterSecondsShowsItsStartForTheDelayThenReachesItsEndAndIsErased) {
  EffectCollection collection;
  // The test keeps its own pointer beside the collection's, so the reference taken below stays
  // valid even after the collection drops the effect.
  ObjectSmartPointer<TimerBonusEffect> owned(
      new TimerBonusEffect(FPoint(100, 200), FPoint(300, 200), 0, 100, "$", "!", "money_middle", 1.25f, 0.25f, false));
  TimerBonusEffect& effect = *owned._object;
  collection.Add(1, ObjectSmartPointer<EffectBase>(owned));
  struct Step {
    float until;  // seconds since the start
    int value;
    float x;
    int plays;  // "counter" plays once, as the count starts
  };
  // The count runs for the 1.0 s left after the 0.25 s delay. At 0.5 s a quarter of it has passed,
  // which gives 25 of 100 and x = 100 + 0.25 * 200 = 150.
  const Step steps[] = {{0.1f, 0, 100.0f, 0},   {0.24f, 0, 100.0f, 0}, {0.5f, 25, 150.0f, 1},
                        {0.75f, 50, 200.0f, 1}, {1.0f, 75, 250.0f, 1}, {1.2f, 95, 290.0f, 1}};
  float elapsed = 0.0f;
  for (const Step& step : steps) {
    collection.Update(step.until - elapsed);
    elapsed = step.until;
    std::vector<Drawn> drawn = DrawNow(effect);
    EXPECT_EQ(effect.ShownValue(), step.value) << step.until;
    EXPECT_EQ(effect.ShownText(), "$" + std::to_string(step.value) + "!") << step.until;
    EXPECT_NEAR(effect.ShownPosition().GetX(), step.x, 0.01f) << step.until;
    EXPECT_EQ(Plays(), step.plays) << step.until;
    ASSERT_FALSE(drawn.empty()) << step.until;
    // The text is centred on its point, wobbling by at most 6 degrees.
    EXPECT_NEAR(CentreX(drawn), step.x, 2.0f) << step.until;
    EXPECT_LE(std::fabs(effect.ShownAngle()), 6.0f);
  }
  // The clock now stands at 1.24 s, a share of 0.99, so the count shows 99 and is still running.
  // The next 0.02 s passes 1.25 s and finishes it.
  collection.Update(0.04f);
  EXPECT_EQ(effect.ShownValue(), 99);
  EXPECT_FALSE(effect.IsFinished());
  collection.Update(0.02f);
  EXPECT_TRUE(effect.IsFinished());
  EXPECT_TRUE(DrawNow(effect).empty());
  // A finished effect draws nothing but stays in the collection until the following Update erases
  // it.
  EXPECT_EQ(collection.GetCount(), 1u);
  collection.Update(0.01f);
  EXPECT_EQ(collection.GetCount(), 0u);
  EXPECT_EQ(Plays(), 1);
}

TEST_F(StatisticEffectsTest, TheCountWobblesTwiceOverItsRunAndAFastCountIsSilent) {
  TimerBonusEffect effect(FPoint(0, 0), FPoint(0, 0), 1, 9, "", "", "money_middle", 1.0f, 0.0f, true);
  const float shares[] = {0.125f, 0.25f, 0.375f, 0.5f};
  // The angles follow 6 * sin(4 * pi * share): a share of 0.125 gives the sine of a quarter turn,
  // so 6 degrees, and 0.375 gives -6. One full swing ends at 0.5, hence two over the run.
  const float angles[] = {6.0f, 0.0f, -6.0f, 0.0f};
  float elapsed = 0.0f;
  for (int i = 0; i < 4; ++i) {
    effect.Update(shares[i] - elapsed);
    elapsed = shares[i];
    EXPECT_NEAR(effect.Share(), shares[i], 1e-5f);
    EXPECT_NEAR(effect.ShownAngle(), angles[i], 1e-3f) << shares[i];
    effect.Draw();
  }
  EXPECT_EQ(Plays(), 0);
}

TEST_F(StatisticEffectsTest, AFastFlyInPlaysNothingAndShowsNoParticlesButMovesLikeASlowOne) {
  FlyTextEffect slow(FPoint(418, 589), FPoint(460, 367), "$57", 0.56f, "money_middle", 1.3f, 0.5f, false);
  EXPECT_EQ(Plays(), 1);  // "popup"
  EXPECT_EQ(slow.GetParticles().GetEffects().size(), 1u);
  // The slow effect has already played its sound on construction, so the calls are cleared to let
  // the fast one be counted from zero.
  _bass.ClearCalls();
  FlyTextEffect fast(FPoint(418, 589), FPoint(460, 367), "$57", 0.56f, "money_middle", 1.3f, 0.5f, true);
  EXPECT_TRUE(fast.GetParticles().GetEffects().empty());
  // 30 steps of 0.05 s make 1.5 s, which covers the delay, the flight and some time after the 1.3
  // s are over.
  for (int frame = 0; frame < 30; ++frame) {
    fast.Update(0.05f);
    slow.Update(0.05f);
    std::vector<Drawn> fastDrawn = DrawNow(fast);
    // Read before the slow effect draws, but after both updates, so a zero here also means that
    // the slow one's Update played nothing.
    const int fastPlays = Plays();
    std::vector<Drawn> slowDrawn = DrawNow(slow);
    EXPECT_EQ(fastPlays, 0) << frame;
    EXPECT_TRUE(fast.GetParticles().GetEffects().empty()) << frame;
    EXPECT_EQ(fast.ShownPosition(), slow.ShownPosition()) << frame;
    EXPECT_FLOAT_EQ(fast.ShownScale(), slow.ShownScale()) << frame;
    EXPECT_FLOAT_EQ(fast.ShownAngle(), slow.ShownAngle()) << frame;
    ASSERT_EQ(fastDrawn.size(), slowDrawn.size()) << frame;
    _bass.ClearCalls();
  }
  // The slow one started its trail once, as it began to fly, with "fly_text".
  EXPECT_EQ(slow.GetParticles().GetEffects().size(), 2u);
}

TEST_F(StatisticEffectsTest, AFlyInPulsesInPlaceDuringItsDelayThenStaysAtItsEndUprightAtScaleOne) {
  FlyTextEffect effect(FPoint(252, 563), FPoint(450, 315), "$120", 0.75f, "money_middle", 1.3f, 0.3f, true);
  struct Step {
    float share;  // of the 1.3 s
    float scale;
  };
  // The shares fall at 0.13, 0.26 and 0.455 s, so only the last lies beyond the delay. The scales
  // are 1.1, 1 and 1.5 times the starting 0.75.
  const Step steps[] = {{0.1f, 0.825f}, {0.2f, 0.75f}, {0.35f, 1.125f}};
  float elapsed = 0.0f;
  for (const Step& step : steps) {
    effect.Update(step.share * 1.3f - elapsed);
    elapsed = step.share * 1.3f;
    EXPECT_NEAR(effect.ShownScale(), step.scale, 1e-4f) << step.share;
    EXPECT_NEAR(effect.ShownAngle(), 0.0f, 1e-3f) << step.share;
    // In place while the delay of 0.3 s lasts, on its way afterwards.
    EXPECT_EQ(effect.IsFlying(), elapsed > 0.3f) << step.share;
    if (!effect.IsFlying()) {
      EXPECT_EQ(effect.ShownPosition(), FPoint(252, 563));
    }
  }
  EXPECT_FALSE(effect.ShownPosition() == FPoint(252, 563));
  // Another 2 seconds go well past the 1.3 s, yet the effect never reports itself finished; it
  // rests at its end, with the time left held at zero.
  for (int frame = 0; frame < 10; ++frame) {
    effect.Update(0.2f);
    EXPECT_FALSE(effect.IsFinished());
  }
  EXPECT_EQ(effect.GetTimeLeft(), 0.0f);
  EXPECT_NEAR(effect.ShownPosition().GetX(), 450.0f, 1e-3f);
  EXPECT_NEAR(effect.ShownPosition().GetY(), 315.0f, 1e-3f);
  EXPECT_NEAR(effect.ShownScale(), 1.0f, 1e-5f);
  // Two whole turns backwards, so the text stands upright although the angle is not zero.
  EXPECT_NEAR(effect.ShownAngle(), -720.0f, 1e-3f);
  EXPECT_NEAR(effect.ShownAlpha(), 1.0f, 1e-5f);
  std::vector<Drawn> drawn = DrawNow(effect);
  ASSERT_FALSE(drawn.empty());
  EXPECT_NEAR(CentreX(drawn), 450.0f, 1.5f);
  EXPECT_NEAR(SpanX(drawn), static_cast<float>(Width("$120")), 2.0f);
  EXPECT_EQ(AlphaOf(drawn[0]), 255);
}

TEST_F(StatisticEffectsTest, ARotateInStartsAtTwoAndAHalfTurnsAndScaleTwoAndAHalfAndIsUprightAfterItsTime) {
  RotateInEffect effect(FPoint(400, 107), "$1234", 2.5f, "money_big", 0.7f, 0.4f);
  EXPECT_FLOAT_EQ(effect.ShownAngle(), 900.0f);
  EXPECT_FLOAT_EQ(effect.ShownScale(), 2.5f);
  EXPECT_FLOAT_EQ(effect.ShownAlpha(), 0.0f);
  effect.Update(0.2f);
  EXPECT_NEAR(effect.ShownAlpha(), 0.5f, 1e-5f);
  // After 0.2 of 0.7 s, 5/7 of the time remains, and the angle shrinks with its square: 25/49 of
  // 900 is about 459 degrees. Alpha runs on the shorter 0.4 s, so it is already at one half.
  EXPECT_NEAR(effect.ShownAngle(), (5.0f / 7) * (5.0f / 7) * 900.0f, 1e-2f);
  effect.Update(0.2f);
  EXPECT_NEAR(effect.ShownAlpha(), 1.0f, 1e-5f);
  effect.Update(0.3f);
  for (int frame = 0; frame < 5; ++frame) {
    // Asking has a side effect: it pulls an overrun clock back to 0.7 s. Each round asks and then
    // adds 0.1 s, so the loop leaves the clock near 0.8 s.
    EXPECT_FALSE(effect.IsFinished());
    effect.Update(0.1f);
  }
  // The clock ran past the time and is held there as soon as the effect is asked.
  EXPECT_GT(effect.GetElapsed(), 0.7f);
  // This call must stand between the two clock checks, since it is what brings the time back to
  // exactly 0.7 s.
  EXPECT_FALSE(effect.IsFinished());
  EXPECT_FLOAT_EQ(effect.GetElapsed(), 0.7f);
  EXPECT_NEAR(effect.ShownAngle(), 0.0f, 1e-4f);
  EXPECT_NEAR(effect.ShownScale(), 1.0f, 1e-5f);
  std::vector<Drawn> drawn = DrawNow(effect);
  ASSERT_FALSE(drawn.empty());
  EXPECT_NEAR(CentreX(drawn), 400.0f, 1.5f);
  EXPECT_NEAR(SpanX(drawn), static_cast<float>(Width("$1234")), 2.0f);
  EXPECT_EQ(AlphaOf(drawn[0]), 255);
}

}  // namespace
}  // namespace match3test
