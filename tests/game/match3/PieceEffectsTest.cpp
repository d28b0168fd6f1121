// The piece and bonus effects on the recording device: the vanishing piece's flash and fade, the piece waiting for the bolt, the paint level's swell and glow, the explosion counter and the broken lock's pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MatchThreeEffectsFixture.h"
#include "core/Math.h"
#include "core/Random.h"
#include "game/match3/BoomTextEffect.h"
#include "game/match3/BreakingUpEffect.h"
#include "game/match3/PieceEffects.h"
#include "graphics/Transporter.h"
#include "storage/PermanentStorage.h"

namespace match3test {
namespace {

// CentreX comes from the fixture header; the vertical one is needed only by the tests here.
float CentreY(const Drawn& quad) { return (quad.bottom + quad.top) / 2; }
// Additive drawing leaves the background whole and adds the quad's colour weighted by its alpha,
// so the two tests differ only in the destination factor.
bool IsAdditive(const Drawn& quad) { return quad.sourceBlend == D3DBLEND_SRCALPHA && quad.destinationBlend == D3DBLEND_ONE; }
bool IsNormal(const Drawn& quad) {
  return quad.sourceBlend == D3DBLEND_SRCALPHA && quad.destinationBlend == D3DBLEND_INVSRCALPHA;
}

// Both helpers read the recorded call log, so what they report depends on when that log was last
// cleared: each covers only the calls made since then.
class PieceEffectsTest : public MatchThreeEffectsTest {
 protected:
  // The blend state that the recorded calls leave behind.
  DWORD LastDestinationBlend() const {
    // Zero is no Direct3D blend factor, so a log without a change of the destination blend fails a
    // comparison with a real factor instead of passing by accident.
    DWORD blend = 0;
    for (const platform::D3DCall& call : _log->calls) {
      // The name is compared first because only then is it known that the call has arguments to
      // read. Later calls overwrite earlier ones, which leaves the last factor set.
      if (call.name == "SetRenderState" && call.args[0] == D3DRS_DESTBLEND) {
        blend = static_cast<DWORD>(call.args[1]);
      }
    }
    return blend;
  }

  // Draws the effect after it has run the time in one step, from the frame's normal blending.
  std::vector<Drawn> DrawnAfter(EffectBase& effect, float time) {
    // The whole time is given in one step, and the log is cleared afterwards, so that only the
    // drawing is replayed.
    effect.Update(time);
    _log->Clear();
    // This has to follow the clearing: the replay starts with both blend factors at 0 and learns
    // the normal ones only from calls in the log.
    Render::device.SetBlendMode(0);
    effect.Draw();
    return Drawing();
  }
};

TEST_F(PieceEffectsTest, AHidingOfHalfASecondFlashesThroughItsFirstThirdOfASecondAndFadesThroughItsLast) {
  struct Case {
    float elapsed;
    bool flashes;
  };
  // The cases close in on the end of the flash from both sides: at 0.32 s the share of time left
  // is 0.36 and the flash still shows, at 0.34 s it is 0.32 and the flash is gone.
  const Case cases[] = {{0.0f, true}, {0.1f, true}, {0.32f, true}, {0.34f, false}, {0.45f, false}};
  for (const Case& c : cases) {
    HidePieceEffect effect(300.0f, 200.0f, Chip(0), 0.5f);
    std::vector<Drawn> drawn = DrawnAfter(effect, c.elapsed);
    // The share of the duration still left, running from 1 down to 0; the effect's own curves take
    // it in this direction.
    float p = (0.5f - c.elapsed) / 0.5f;
    float size = CHIP * effect.ScaleAt(p);
    // The piece is drawn first and the flash over it as a second quad of the same size; once the
    // flash has ended only the piece remains.
    ASSERT_EQ(drawn.size(), c.flashes ? 2u : 1u) << c.elapsed;
    EXPECT_NEAR(drawn[0].right - drawn[0].left, size, 0.01f) << c.elapsed;
    EXPECT_NEAR(CentreX(drawn[0]), 300.0f, 0.01f);
    EXPECT_NEAR(CentreY(drawn[0]), 200.0f, 0.01f);
    EXPECT_TRUE(IsNormal(drawn[0]));
    if (c.flashes) {
      EXPECT_EQ(AlphaOf(drawn[0]), 255) << c.elapsed;
      EXPECT_TRUE(IsAdditive(drawn[1]));
      EXPECT_NEAR(drawn[1].right - drawn[1].left, size, 0.01f);
      EXPECT_NEAR(AlphaOf(drawn[1]), effect.FlashAlpha(p) * 255.0f, 1.0f);
      // The flash leaves additive blending on unless the effect sets the normal mode again, and
      // whatever is drawn next would then glow too.
      EXPECT_EQ(LastDestinationBlend(), static_cast<DWORD>(D3DBLEND_INVSRCALPHA)) << c.elapsed;
    } else {
      // The piece stays opaque until 0.34 of its time is left and then fades linearly: at 0.45 s
      // the share is 0.1, which gives an alpha of about 75.
      EXPECT_NEAR(AlphaOf(drawn[0]), p / 0.34f * 255.0f, 1.0f) << c.elapsed;
    }
  }
}

TEST_F(PieceEffectsTest, AHidingPieceSwellsBeforeItShrinksAndIsFinishedAfterItsDuration) {
  HidePieceEffect effect(0.0f, 0.0f, Chip(0), 0.5f);
  EXPECT_NEAR(effect.ScaleAt(1.0f), 1.0f, 1e-5f);
  // Two thirds left means one third of the time gone: by then the piece has grown past its full
  // size, and from there it goes down to 0.3 of it.
  EXPECT_GT(effect.ScaleAt(2.0f / 3.0f), 1.05f);
  EXPECT_NEAR(effect.ScaleAt(0.0f), 0.3f, 1e-5f);
  effect.Update(0.49f);
  EXPECT_FALSE(effect.IsFinished());
  // The total is now 0.51 s, clearly past the 0.5 s, so the check does not hang on rounding at the
  // exact end.
  effect.Update(0.02f);
  EXPECT_TRUE(effect.IsFinished());
  _log->Clear();
  effect.Draw();
  EXPECT_TRUE(Drawing().empty());
}

TEST_F(PieceEffectsTest, APieceWaitingForTheBoltShowsUnchangedUntilItsDelayAndNeverWithoutOne) {
  // With no delay the effect is finished from its construction, before any update, and must not
  // show the piece even for one frame.
  SplashRemoverEffect none(100.0f, 100.0f, Chip(1), 0.0f);
  EXPECT_TRUE(none.IsFinished());
  none.Draw();
  EXPECT_TRUE(Drawing().empty());

  SplashRemoverEffect waiting(150.0f, 120.0f, Chip(1), 0.3f);
  // The same effect is carried on, so its time adds up: 0.1 and 0.2 s lie within the delay of 0.3,
  // and the later step of 0.11 takes it to 0.31.
  for (int step = 0; step < 2; ++step) {
    std::vector<Drawn> drawn = DrawnAfter(waiting, 0.1f);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].left, 150.0f - CHIP / 2);
    EXPECT_FLOAT_EQ(drawn[0].right, 150.0f + CHIP / 2);
    EXPECT_FLOAT_EQ(drawn[0].bottom, 120.0f - CHIP / 2);
    EXPECT_EQ(AlphaOf(drawn[0]), 255);
  }
  EXPECT_TRUE(DrawnAfter(waiting, 0.11f).empty());
  EXPECT_TRUE(waiting.IsFinished());
}

TEST_F(PieceEffectsTest, AClearedPaintLevelIsLargestAndBrightestAtMidTimeAndRestoresNormalBlending) {
  struct Case {
    float elapsed;
    float scale;
    float paintAlpha;
    float glowAlpha;
  };
  // With t as the elapsed share of 0.4 s, the paint's alpha is 1 - t, the glow's is 4t(1 - t), and
  // the scale is 1 plus a quarter of the glow's. At 0.1 s t is 0.25, giving 0.75, 0.75 and 1.1875.
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f, 0.0f},
      {0.1f, 1.1875f, 0.75f, 0.75f},
      {0.2f, 1.25f, 0.5f, 1.0f},
      {0.3f, 1.1875f, 0.25f, 0.75f},
  };
  for (const Case& c : cases) {
    ClearPieceEffect effect(400.0f, 300.0f, "test_paint", "golden_glow", 0.4f);
    std::vector<Drawn> drawn = DrawnAfter(effect, c.elapsed);
    // Paint and glow are both drawn even at the start, where the glow's alpha is still 0.
    ASSERT_EQ(drawn.size(), 2u) << c.elapsed;
    EXPECT_NEAR(drawn[0].right - drawn[0].left, PAINT * c.scale, 0.01f) << c.elapsed;
    EXPECT_NEAR(CentreX(drawn[0]), 400.0f, 0.01f);
    EXPECT_NEAR(AlphaOf(drawn[0]), c.paintAlpha * 255.0f, 1.0f) << c.elapsed;
    EXPECT_TRUE(IsNormal(drawn[0]));
    EXPECT_NEAR(drawn[1].right - drawn[1].left, samples::GLOW_SIZE * c.scale, 0.01f);
    EXPECT_NEAR(CentreY(drawn[1]), 300.0f, 0.01f);
    EXPECT_NEAR(AlphaOf(drawn[1]), c.glowAlpha * 255.0f, 1.0f) << c.elapsed;
    EXPECT_TRUE(IsAdditive(drawn[1]));
    EXPECT_EQ(LastDestinationBlend(), static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
  }
  ClearPieceEffect effect(0.0f, 0.0f, "test_paint", "silver_glow", 0.4f);
  // Reaching the duration exactly already counts as the end, so nothing is drawn at 0.4 s.
  EXPECT_TRUE(DrawnAfter(effect, 0.4f).empty());
  EXPECT_TRUE(effect.IsFinished());
}

TEST_F(PieceEffectsTest, TheExplosionCounterGrowsWithEachBombUpToTheFifthAndGoesBackToHalfItsLife) {
  // The counters are set before the effect is built, because its lines are checked before any
  // update has run.
  PermanentStorage::SetLocalInt("BombCounter", 2);
  PermanentStorage::SetLocalInt("MultipleBomb", 50);
  BoomTextEffect effect(300.0f, 400.0f, "Boom x", 22.0f, 1.0f, 1.5f);
  EXPECT_EQ(effect.GetFirstLine(), "Boom x2");
  EXPECT_EQ(effect.GetSecondLine(), "+50");
  EXPECT_FLOAT_EQ(effect.GetTimeRun(), 0.5f);
  EXPECT_FLOAT_EQ(effect.GetCounterSize(), 0.8f);

  struct Step {
    int bombs;
    std::string firstLine;
    float size;
  };
  // Each bomb after the second adds a sixth to the size: five bombs give 0.8 + 3/6 = 1.3, and a
  // sixth bomb adds nothing more.
  const Step steps[] = {{3, "Boom x3", 0.8f + 1.0f / 6}, {4, "Boom x4", 0.8f + 2.0f / 6},
                        {5, "Boom x5", 1.3f}, {6, "Boom x6", 1.3f}};
  for (const Step& step : steps) {
    PermanentStorage::SetLocalInt("BombCounter", step.bombs);
    PermanentStorage::SetLocalInt("MultipleBomb", (step.bombs - 1) * 50);
    effect.Update(0.1f);
    EXPECT_EQ(effect.GetFirstLine(), step.firstLine);
    EXPECT_EQ(effect.GetSecondLine(), "+" + std::to_string((step.bombs - 1) * 50));
    // A changed counter sets the time back to 0.5 before the 0.1 is added, so every round ends at
    // 0.6; without that the rounds would add up to 0.9.
    EXPECT_FLOAT_EQ(effect.GetTimeRun(), 0.6f);
    EXPECT_NEAR(effect.GetCounterSize(), step.size, 1e-5f);
  }
  // Without a further bomb the text runs out its life.
  effect.Update(0.3f);
  EXPECT_FALSE(effect.IsFinished());
  _log->Clear();
  effect.Draw();
  // One draw call for each of the two lines of text. The time stands at 0.9 of a life of 1, and
  // the next 0.11 ends it.
  EXPECT_EQ(_log->Count("DrawPrimitiveUP"), 2u);
  effect.Update(0.11f);
  EXPECT_TRUE(effect.IsFinished());
}

TEST_F(PieceEffectsTest, TheExplosionCounterIsOpaqueAtHalfItsLifeAndScaledByItsCurve) {
  PermanentStorage::SetLocalInt("BombCounter", 2);
  PermanentStorage::SetLocalInt("MultipleBomb", 0);
  BoomTextEffect effect(300.0f, 400.0f, "Boom x", 22.0f, 1.0f, 1.5f);
  // A bonus of 0 gives no second line, which is why a single draw call is expected below.
  EXPECT_TRUE(effect.GetSecondLine().empty());
  EXPECT_FLOAT_EQ(effect.CurrentAlpha(), 1.0f);
  // The 0.8 is the counter's size at two bombs and 1.5 the last constructor argument, so the scale
  // comes to 0.6.
  EXPECT_NEAR(effect.CurrentScale(), 0.5f * 0.8f * 1.5f, 1e-5f);
  _log->Clear();
  effect.Draw();
  ASSERT_EQ(_log->Count("DrawPrimitiveUP"), 1u);
  std::vector<Drawn> drawn = Drawing();
  EXPECT_NEAR(CentreX(drawn[0]), 300.0f, 2.0f);
  EXPECT_EQ(AlphaOf(drawn[0]), 255);
}

TEST(WaterTransporterTest, DragSlowsAPieceWithoutTurningItAndTheFloorStopsIt) {
  Transporter::SetGravity(1200.0f);
  struct Case {
    float vx;
    float dt;
  };
  // The slow piece with a long step and the very fast one are the cases where drag taken over a
  // whole step could overshoot and turn the piece round.
  const Case cases[] = {{300.0f, 0.01f}, {-300.0f, 0.01f}, {50.0f, 0.5f}, {-2000.0f, 0.1f}};
  for (const Case& c : cases) {
    WaterTransporter piece(FPoint(0.0f, 100.0f), FPoint(c.vx, 0.0f), 0.0f, 1, 1.0f, 0.0f, 1.0f);
    float before = std::fabs(c.vx);
    piece.Update(c.dt);
    EXPECT_LE(std::fabs(piece._velocity.GetX()), before) << c.vx;
    // The product is negative only if the velocity changed its sign; a piece that drag has brought
    // to rest still passes.
    EXPECT_GE(piece._velocity.GetX() * c.vx, 0.0f) << c.vx;
    EXPECT_LT(piece._velocity.GetY(), 0.0f);
  }
  WaterTransporter piece(FPoint(0.0f, 10.0f), FPoint(0.0f, 0.0f), 0.0f, -1, 1.0f, 0.0f, 5.0f);
  // The bound on the steps makes a piece that never lands fail the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 100 && !piece.IsLanded(); ++i) {
    piece.Update(0.05f);
  }
  ASSERT_TRUE(piece.IsLanded());
  // The piece is put exactly on the floor at height 0, not left where its last step would have
  // carried it, and further updates no longer move it.
  EXPECT_FLOAT_EQ(piece._position.GetY(), 0.0f);
  FPoint landed = piece._position;
  piece.Update(0.05f);
  EXPECT_TRUE(piece._position == landed);
}

TEST(WaterTransporterTest, APieceSpinsOnlyThroughItsFirstSixTenthsOfASecondAndFadesOverItsFadeTime) {
  WaterTransporter piece(FPoint(0.0f, 1000.0f), FPoint(0.0f, 0.0f), -100000.0f, -1, 1.0f, 0.5f, 1.0f);
  piece.Update(0.3f);
  EXPECT_LT(piece._angle, 0.0f);
  // The alpha goes from 1 towards 0.5 over one second: after 0.3 s it has lost 0.3 of that half,
  // 0.15.
  EXPECT_FLOAT_EQ(piece._alpha, 0.85f);
  piece.Update(0.3f);
  float spun = piece._angle;
  // The two earlier steps used up the 0.6 s of spinning, so this one, up to 0.9 s, must leave the
  // angle alone.
  piece.Update(0.3f);
  EXPECT_FLOAT_EQ(piece._angle, spun);
  EXPECT_FALSE(piece.IsFaded());
  // The total is now 1.1 s, past the fade time of 1 s. Faded means that this time is over, not
  // that the alpha is 0.
  piece.Update(0.2f);
  EXPECT_TRUE(piece.IsFaded());
}

TEST_F(PieceEffectsTest, ABrokenLockFliesApartInSquaresOfItsLookAndEndsWhenEveryPieceHasLandedOrFaded) {
  // The seed makes the random part of the flight the same on every run.
  math::SeedRandom(7);
  Transporter::SetGravity(1200.0f);
  const std::vector<Point> places = {{0, 0}, {12, 0}, {0, 12}, {12, 12}};
  // The lowest and highest texture u of each lock's squares.
  float lowest[2] = {1e9f, 1e9f};
  float highest[2] = {-1e9f, -1e9f};
  for (bool isDouble : {false, true}) {
    BreakingUpEffect effect(200.0f, 300.0f, "lock_pieces", 32, places, Math::PI / 6, isDouble);
    ASSERT_EQ(effect.GetPieces().size(), 4u);
    // Each square starts at its own place, its centre 6 pixels off the lock's centre in each direction.
    for (size_t i = 0; i < places.size(); ++i) {
      // The places run from 0 to 12, so their middle is 6: place 0 starts at 200 - 6 = 194 and
      // place 12 at 206.
      EXPECT_FLOAT_EQ(effect.GetPieces()[i]._position.GetX(), 200.0f + (places[i].x == 0 ? -6.0f : 6.0f));
      EXPECT_FLOAT_EQ(effect.GetPieces()[i]._position.GetY(), 300.0f + (places[i].y == 0 ? -6.0f : 6.0f));
      // The direction may be either way round, so only its size is checked.
      EXPECT_EQ(std::abs(effect.GetPieces()[i]._spinDirection), 1);
    }
    effect.Update(0.05f);
    _log->Clear();
    effect.Draw();
    ASSERT_EQ(_log->Count("DrawPrimitiveUP"), 4u);
    for (const platform::D3DCall& call : _log->calls) {
      if (call.name == "DrawPrimitiveUP") {
        for (const DeviceVertex& v : call.VerticesAs<DeviceVertex>()) {
          lowest[isDouble] = std::min(lowest[isDouble], v.u);
          highest[isDouble] = std::max(highest[isDouble], v.u);
        }
      }
    }
    int updates = 0;
    // At most 100 steps of 0.05 s, five seconds in all, so that an effect that never ends fails
    // the check after the loop.
    while (!effect.IsFinished() && updates < 100) {
      effect.Update(0.05f);
      ++updates;
    }
    EXPECT_TRUE(effect.IsFinished());
    for (const WaterTransporter& piece : effect.GetPieces()) {
      EXPECT_TRUE(piece.IsLanded() || piece.IsFaded());
    }
    _log->Clear();
    effect.Draw();
    EXPECT_EQ(_log->Count("DrawPrimitiveUP"), 0u);
  }
  // The single lock's look is the left half of the texture, the double lock's the right half: the
  // squares at the same places lie one half further right.
  EXPECT_LE(highest[0], lowest[1]);
  // Both ends of the range move by the same amount, so the two looks are equally wide.
  EXPECT_NEAR(lowest[1] - lowest[0], highest[1] - highest[0], 1e-5f);
}

}  // namespace
}  // namespace match3test
