// The field effects on the recording device: the replaced chip's arc, turn and phases, the bonus burst, and the lightning's visiting order, arrival times, band and sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "MatchThreeEffectsFixture.h"
#include "core/Random.h"
#include "game/match3/CreateBombEffect.h"
#include "game/match3/ReplacePieceEffect.h"
#include "game/match3/SplashEffect.h"

namespace match3test {
namespace {

class FieldEffectsTest : public MatchThreeEffectsTest {
 protected:
  // Clears the log first, so the result holds this one Draw. The log is left filled afterwards,
  // and the band's test goes on to read the raw calls from it.
  std::vector<Drawn> DrawnNow(EffectBase& effect) {
    _log->Clear();
    effect.Draw();
    return Drawing();
  }
};

// The arc's top is 10 above the higher end, 144 + 10 = 154, and lies close to that end in time: at
// 0.8 when rising, at 0.2 when falling. A level move has just two keys and no arc. The turn's sign
// follows the sideways direction, so both moves to the right reach 45 and the one to the left −45.
TEST_F(FieldEffectsTest, AReplacedChipRisesOverTheHigherEndAndTurnsOnlyWhenBothCoordinatesChange) {
  struct Case {
    float fromX, fromY, toX, toY;
    size_t yKeys;
    float arcAt;   // parameter of the arc's top, when there is one
    float arcTop;
    float turn;    // degrees at mid-way
  };
  const Case cases[] = {
      {100, 100, 100, 100, 2, 0, 0, 0},        // in place: no rise, no turn
      {100, 100, 144, 100, 2, 0, 0, 0},        // sideways only
      {100, 100, 100, 144, 3, 0.8f, 154, 0},   // up only
      {100, 100, 144, 144, 3, 0.8f, 154, 45},  // up and right
      {144, 144, 100, 100, 3, 0.2f, 154, -45}, // down and left
      {100, 144, 144, 100, 3, 0.2f, 154, 45},  // down and right
  };
  for (const Case& c : cases) {
    ReplacePieceEffect effect(c.fromX, c.fromY, c.toX, c.toY, Chip(0), Chip(1), 1.0f, 0.2f);
    ASSERT_EQ(effect._y.keys.size(), c.yKeys);
    EXPECT_FLOAT_EQ(effect._x.GetValue(0.0f), c.fromX);
    EXPECT_FLOAT_EQ(effect._x.GetValue(1.0f), c.toX);
    EXPECT_FLOAT_EQ(effect._y.GetValue(0.0f), c.fromY);
    EXPECT_FLOAT_EQ(effect._y.GetValue(1.0f), c.toY);
    // The middle key exists only with an arc. Otherwise both ends have the same height, and the
    // chip must keep it at mid-way.
    if (c.yKeys == 3) {
      EXPECT_FLOAT_EQ(effect._y.keys[1].time, c.arcAt);
      EXPECT_FLOAT_EQ(effect._y.GetValue(c.arcAt), c.arcTop);
    } else {
      EXPECT_FLOAT_EQ(effect._y.GetValue(0.5f), c.fromY);
    }
    EXPECT_FLOAT_EQ(effect._angle.GetValue(0.5f), c.turn);
    // The chip stands upright at both ends, so the turned picture joins the resting ones without a
    // jump.
    EXPECT_FLOAT_EQ(effect._angle.GetValue(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(effect._angle.GetValue(1.0f), 0.0f);
    // The scale is expected alike in every case, even for a chip replaced in place.
    EXPECT_FLOAT_EQ(effect._scale.GetValue(0.1f), 0.8f);
    EXPECT_FLOAT_EQ(effect._scale.GetValue(0.5f), 1.1f);
  }
}

TEST_F(FieldEffectsTest, AReplacedChipWaitsMovesWithinItsRandomWindowAndRestsThenEndsAfterItsDuration) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    math::SeedRandom(seed);
    ReplacePieceEffect effect(100, 100, 144, 100, Chip(0), Chip(1), 2.0f, 0.1f);
    const FlarePosition& flare = *effect._flare.operator->();
    // At the start the counter holds the wait and the move together, so taking the move's length
    // away leaves the wait. The lower bound below has a small allowance for the rounding of this
    // subtraction.
    float wait = flare._flareCounter - flare._flareLife;
    EXPECT_GE(wait, 0.1f * 2.0f - 1e-5f) << seed;
    EXPECT_LT(wait, 0.4f * 2.0f) << seed;
    EXPECT_GE(flare._flareLife, 0.25f * 2.0f - 1e-5f);
    EXPECT_LT(flare._flareLife, 0.6f * 2.0f);
    EXPECT_TRUE(flare._flareOnce);
  }
  // Made without a seed of its own, since the end must come after 2 seconds whatever window was
  // drawn.
  ReplacePieceEffect effect(100, 100, 144, 100, Chip(0), Chip(1), 2.0f, 0.1f);
  effect.Update(1.99f);
  EXPECT_FALSE(effect.IsFinished());
  effect.Update(0.02f);
  EXPECT_TRUE(effect.IsFinished());
  // The time left stops at 0, although the two updates add up to 2.01.
  EXPECT_FLOAT_EQ(effect._remaining, 0.0f);
}

// An empty pointer stands for a missing look, which simply leaves its phase or its half of the
// cross-fade undrawn.
TEST_F(FieldEffectsTest, AReplacedChipShowsItsFirstLookBeforeTheMoveBothWhileMovingAndItsSecondAfter) {
  struct Case {
    bool first, second;
    size_t before, during, after;
  };
  const Case cases[] = {
      {true, true, 1, 2, 1},
      {true, false, 1, 1, 0},
      {false, true, 0, 1, 1},
  };
  for (const Case& c : cases) {
    math::SeedRandom(3);
    ReplacePieceEffect effect(200, 100, 244, 144, c.first ? Chip(0) : ObjectSmartPointer<AnimationService>(),
                              c.second ? Chip(1) : ObjectSmartPointer<AnimationService>(), 1.0f, 0.2f);
    // Read before the first Update, while the counter still holds the whole wait and move. The
    // steps below are built from these two lengths, so the test does not depend on what the seed
    // gives.
    float wait = effect._flare->_flareCounter - effect._flare->_flareLife;
    float move = effect._flare->_flareLife;
    effect.Update(wait * 0.5f);
    std::vector<Drawn> before = DrawnNow(effect);
    ASSERT_EQ(before.size(), c.before);
    if (c.first) {
      EXPECT_FLOAT_EQ(before[0].left, 200.0f - CHIP / 2);
      EXPECT_FLOAT_EQ(before[0].bottom, 100.0f - CHIP / 2);
      EXPECT_EQ(before[0].color >> 24, 255u);
    }
    // The rest of the wait and a quarter of the move, which puts the chip well inside its window.
    effect.Update(wait * 0.5f + move * 0.25f);
    ASSERT_TRUE(effect._flare->IsFlaring());
    float p = effect._flare->GetFlareProgress();
    std::vector<Drawn> during = DrawnNow(effect);
    ASSERT_EQ(during.size(), c.during);
    if (c.first && c.second) {
      // The first look fades out as the second fades in.
      EXPECT_NEAR(static_cast<float>(during[0].color >> 24), (1.0f - p) * 255.0f, 1.0f);
      EXPECT_NEAR(static_cast<float>(during[1].color >> 24), p * 255.0f, 1.0f);
      // Turned part of the way: the rotated square's box is wider than the chip.
      EXPECT_GT(during[0].right - during[0].left, CHIP + 0.5f);
    }
    // With the quarter already passed this overshoots the window's end by a quarter, so rounding
    // cannot leave the chip moving.
    effect.Update(move);
    ASSERT_FALSE(effect._flare->IsFlaring());
    std::vector<Drawn> after = DrawnNow(effect);
    ASSERT_EQ(after.size(), c.after);
    if (c.second) {
      EXPECT_FLOAT_EQ(after[0].left, 244.0f - CHIP / 2);
      EXPECT_FLOAT_EQ(after[0].top, 144.0f + CHIP / 2);
    }
  }
}

TEST_F(FieldEffectsTest, ABonusBurstRunsTheCreateBonusParticlesAtItsPointUntilTheyHaveRunOut) {
  // The entry must stand in the library before the effect is made, and an empty one is enough for
  // the effect to start and run out.
  Core::particleLibrary.effects["CreateBonusEffect"] = ParticleEffect();
  CreateBombEffect effect(120, 340);
  EXPECT_FALSE(effect.IsFinished());
  EXPECT_EQ(Core::effectObserver.GetEffectCount(), 1u);
  // Only the observer is updated, never the effect itself: it learns from its particles that it is
  // finished.
  Core::effectObserver.Update(0.05f);  // an effect without systems has run out at once
  Core::effectObserver.Update(0.05f);
  EXPECT_TRUE(effect.IsFinished());
  EXPECT_EQ(Core::effectObserver.GetEffectCount(), 0u);
}

// The arrivals have one entry more than the targets, the last being the total time. Whatever the
// vector held, here 9, is replaced.
TEST_F(FieldEffectsTest, ASplashWithOneTargetLastsTheLeastTimeArrivesAtOnceAndDrawsNothing) {
  std::vector<FPoint> targets = {FPoint(300.0f, 200.0f)};
  std::vector<float> arrivals = {9.0f};
  {
    SplashEffect effect(0.4f, targets, arrivals);
    EXPECT_EQ(Calls("BASS_SamplePlayEx("), 1);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_FLOAT_EQ(effect.GetPathLength(), 0.0f);
    EXPECT_FLOAT_EQ(effect.GetTotalTime(), 0.2f);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_FLOAT_EQ(arrivals[0], 0.0f);
    EXPECT_FLOAT_EQ(arrivals[1], 0.2f);
    // Three steps make 0.18, just under the least time of 0.2; the 0.03 that follows brings 0.21
    // and ends it.
    for (int step = 0; step < 3; ++step) {
      effect.Update(0.06f);
      EXPECT_TRUE(DrawnNow(effect).empty());
    }
    EXPECT_FALSE(effect.IsFinished());
    effect.Update(0.03f);
    EXPECT_TRUE(effect.IsFinished());
    // Reaching the end does not stop the sound. The destructor does, at the end of this block, as
    // the count after it shows.
    EXPECT_EQ(Calls("BASS_SampleStop("), 0);
  }
  EXPECT_EQ(Calls("BASS_SampleStop("), 1);
}

TEST_F(FieldEffectsTest, ASplashVisitsItsTargetsAroundTheirCentreOneWayOrTheOtherAtRandom) {
  const std::vector<FPoint> square = {FPoint(100, 100), FPoint(300, 300), FPoint(300, 100), FPoint(100, 300)};
  // Onward from the first target's direction the others lie a quarter, a half and three quarters round;
  // the first target itself is at angle 0, so it ends the descending order.
  const std::vector<FPoint> ascending = {FPoint(100, 100), FPoint(300, 100), FPoint(300, 300), FPoint(100, 300)};
  const std::vector<FPoint> descending = {FPoint(100, 300), FPoint(300, 300), FPoint(300, 100), FPoint(100, 100)};
  // Indexed by the direction found: 1 for ascending, 0 for descending. Twelve seeds must bring up
  // both.
  bool seen[2] = {false, false};
  for (unsigned seed = 1; seed <= 12; ++seed) {
    math::SeedRandom(seed);
    // A copy for each seed, because the effect reorders the vector it is given.
    std::vector<FPoint> targets = square;
    std::vector<float> arrivals;
    SplashEffect effect(0.4f, targets, arrivals);
    bool isAscending = targets == ascending;
    ASSERT_TRUE(isAscending || targets == descending) << seed;
    seen[isAscending] = true;
    EXPECT_FLOAT_EQ(effect.GetPathLength(), 600.0f);
    EXPECT_FLOAT_EQ(effect.GetTotalTime(), 0.24f);
    // The path is three sides of 200. The times fit a front that covers the path and a band of
    // 1000 pixels in the total time: 1600 pixels in 0.24 seconds, so 200 pixels take 0.03.
    const std::vector<float> expected = {0.0f, 0.03f, 0.06f, 0.09f, 0.24f};
    ASSERT_EQ(arrivals.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_NEAR(arrivals[k], expected[k], 1e-6f) << k;
    }
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

// The middle target coincides with the centre and has no direction from it. Were it put first or
// last, the path would be 200 + 100 = 300 instead of 200.
TEST_F(FieldEffectsTest, ASplashTargetAtTheCentreTakesTheSmallAngleAndStaysBetweenItsNeighbours) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    math::SeedRandom(seed);
    std::vector<FPoint> targets = {FPoint(100, 100), FPoint(200, 100), FPoint(300, 100)};
    std::vector<float> arrivals;
    SplashEffect effect(0.4f, targets, arrivals);
    EXPECT_TRUE(targets[1] == FPoint(200, 100)) << seed;
    EXPECT_FLOAT_EQ(effect.GetPathLength(), 200.0f);
  }
}

TEST_F(FieldEffectsTest, TheSplashFrontReachesEveryTargetAtItsArrivalTime) {
  const std::vector<FPoint> given = {FPoint(100, 100), FPoint(400, 500), FPoint(700, 100), FPoint(400, 300)};
  std::vector<FPoint> targets = given;
  std::vector<float> arrivals;
  math::SeedRandom(1);
  // Gives the order and the arrival times to check against. Each effect below starts from the same
  // seed and so visits the targets in the same order.
  SplashEffect probe(0.4f, targets, arrivals);
  float travelled = 0.0f;
  for (size_t k = 0; k < targets.size(); ++k) {
    if (k > 0) {
      travelled += (targets[k] - targets[k - 1]).Length();
    }
    std::vector<FPoint> again = given;
    std::vector<float> unused;
    math::SeedRandom(1);
    SplashEffect effect(0.4f, again, unused);
    effect.Update(arrivals[k]);
    // An update takes the front before it adds its time, so a second one of no length is needed to
    // bring the front up to the arrival.
    effect.Update(0.0f);
    EXPECT_NEAR(effect.GetFront(), travelled, 0.05f) << k;
  }
}

// 1500 pixels of path and the band's 1000 pass in 0.6 seconds. At 0.2 the front is at 2500 / 3 and
// the tail has not left the start; at 0.4 the front is held at the path's end, 1500, and the tail
// is at 5000 / 3 − 1000 = 2000 / 3.
TEST_F(FieldEffectsTest, TheSplashBandRunsAlongThePathAdditivelyWithASparkAtEachEnd) {
  std::vector<FPoint> targets = {FPoint(100, 200), FPoint(1600, 200)};
  std::vector<float> arrivals;
  SplashEffect effect(0.4f, targets, arrivals);
  ASSERT_FLOAT_EQ(effect.GetTotalTime(), 0.6f);
  // The bolt runs from whichever end it visits first.
  float start = targets[0].GetX();
  float direction = targets[1].GetX() > start ? 1.0f : -1.0f;
  struct Step {
    float dt;
    float bandStart, bandEnd;  // pixels along the path
  };
  // The front is taken before the step's time passes, so each draw shows the previous step's end.
  const Step steps[] = {{0.2f, 0, 0}, {0.2f, 0, 2500.0f / 3}, {0.1f, 2000.0f / 3, 1500}};
  for (const Step& step : steps) {
    effect.Update(step.dt);
    std::vector<Drawn> drawn = DrawnNow(effect);
    if (step.bandEnd == 0) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    // The band comes first, then the spark at its tail and the one at its front.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[0].left, std::min(start + direction * step.bandStart, start + direction * step.bandEnd), 0.05f);
    EXPECT_NEAR(drawn[0].right, std::max(start + direction * step.bandStart, start + direction * step.bandEnd), 0.05f);
    EXPECT_NEAR(drawn[0].top - drawn[0].bottom, samples::BOLT_HEIGHT, 0.01f);
    EXPECT_NEAR((drawn[0].top + drawn[0].bottom) / 2, 200.0f, 0.01f);
    // The bolt's texture repeats along the band, one picture width per BOLT_WIDTH pixels.
    std::vector<DeviceVertex> bolt;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "DrawPrimitiveUP") {
        bolt = call.VerticesAs<DeviceVertex>();
        break;
      }
    }
    float uSpan = 0.0f;
    for (const DeviceVertex& v : bolt) {
      // Measured as a distance from the first vertex, so the result is the same whichever way the
      // bolt runs.
      uSpan = std::max(uSpan, std::fabs(v.u - bolt[0].u));
    }
    EXPECT_NEAR(uSpan, (step.bandEnd - step.bandStart) / samples::BOLT_WIDTH, 1e-3f);
    for (int end = 0; end < 2; ++end) {
      const Drawn& dot = drawn[1 + end];
      float expectedX = start + direction * (end == 0 ? step.bandStart : step.bandEnd);
      EXPECT_NEAR((dot.left + dot.right) / 2, expectedX, 1.0f);
      EXPECT_NEAR(dot.right - dot.left, samples::DOT_SIZE, 0.01f);
    }
    for (const Drawn& quad : drawn) {
      EXPECT_EQ(quad.destinationBlend, static_cast<DWORD>(D3DBLEND_ONE));
    }
    // The loop has no break, so the last setting of the destination blend remains: the draw must
    // put back the ordinary blending after its additive one.
    const platform::D3DCall* blend = nullptr;
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "SetRenderState" && call.args[0] == D3DRS_DESTBLEND) {
        blend = &call;
      }
    }
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(static_cast<DWORD>(blend->args[1]), static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
  }
}

TEST_F(FieldEffectsTest, ASplashDestroyedEarlyStopsItsSoundAtOnce) {
  std::vector<FPoint> targets = {FPoint(100, 100), FPoint(500, 100)};
  std::vector<float> arrivals;
  // The pointer is held through another one so that reset can drop the last reference, and with it
  // the effect, in the middle of the test.
  std::unique_ptr<ObjectSmartPointer<SplashEffect>> holder(
      new ObjectSmartPointer<SplashEffect>(new SplashEffect(0.4f, targets, arrivals)));
  (*holder)->Update(0.05f);
  EXPECT_EQ(Calls("BASS_SamplePlayEx("), 1);
  EXPECT_EQ(Calls("BASS_SampleStop("), 0);
  holder.reset();
  EXPECT_EQ(Calls("BASS_SampleStop("), 1);
}

}  // namespace
}  // namespace match3test
