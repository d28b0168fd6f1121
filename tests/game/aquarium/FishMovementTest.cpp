// FishControl's frame step: speed, turns and their duration, courting and its dance, the dive in, selling and the click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "FishPlaces.h"
#include "app/InputEvents.h"
#include "core/Float.h"
#include "core/Math.h"
#include "core/Random.h"
#include "graphics/KeyframeCurve.h"
#include "gui/TemplateLib.h"
#include "support/FloatTraps.h"

namespace {

using fishtest::F;
using fishtest::FishElement;
using fishtest::PointElement;
using fishtest::With;

// A saved swimming fish at pos heading for dest, its leg begun at old; angle 0, frame 0.
std::string Swimming(const FishPoint& pos, const FishPoint& dest, const FishPoint& old) {
  return "<state isObject=\"false\" stateId=\"1\" hippocampusJump=\"false\" angle=\"" + F(0.0f) + "\" turnTime=\"" +
         F(0.0f) + "\" nFrame=\"0\">" + PointElement("position", pos.x, pos.y, pos.z) +
         PointElement("currentDest", dest.x, dest.y, dest.z) + PointElement("oldDest", old.x, old.y, old.z) +
         "</state>";
}

class FishMovementTest : public fishtest::FishTest {
 protected:
  // Steps the fish by dt until the condition holds; the seconds it took, or -1 after the limit.
  template <class Condition>
  static float RunUntil(FishControl& fish, Condition condition, float dt = 0.1f, float limit = 60.0f) {
    for (float t = 0.0f; t < limit; t += dt) {
      if (condition()) {
        return t;
      }
      fish.Update(dt);
    }
    return condition() ? limit : -1.0f;
  }
};

TEST_F(FishMovementTest, TurnsLastTwoPointOneOverTheScaledSpeedBetweenAQuarterAndTwoSecondsWithoutATrapAtRest) {
  FloatTraps traps;
  struct Case {
    float speed, depth, seconds;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 2.0f},          {0.0f, 1.0f, 2.0f},      {1e-30f, 0.5f, 2.0f},
      {500.0f, 1.0f, 0.25f},       {150.0f, 0.0f, 0.875f},  {150.0f, 1.0f, 0.7f},
      {40.0f, 0.5f, 2.0f},         {70.0f, 1.0f, 1.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.seconds, FishControl::TurnSeconds(c.speed, c.depth), 1e-5f) << c.speed << " at " << c.depth;
  }
}

TEST_F(FishMovementTest, ACrawlingFishOnALegOfNoLengthStaysLevelThenTurnsForTwoSecondsAndIsMirrored) {
  LoadTank("gameMode=\"true\"");
  math::SeedRandom(4);
  // From x = 100 every new destination lies to the right (a draw left of it wraps round), while the
  // current leg, which has no length, points left: the next leg reverses. The fish cruises at the
  // slowest speed a kind may have, which leaves it where it is on a leg of no direction.
  std::string element = With(With(FishElement(), "acceleration", "0.0"), "minSpeed", "1.0");
  element.replace(element.find("</FishControl>"), 0,
                  Swimming(FishPoint(100.0f, 300.0f, 150), FishPoint(60.0f, 300.0f, 150),
                           FishPoint(60.0f, 300.0f, 150)));
  FloatTraps traps;
  FishControl& fish = MakeFish(element);
  float start = RunUntil(fish, [&] { return fish.HasState(FishStates::TURNING); });
  ASSERT_GE(start, 0.0f);
  EXPECT_FLOAT_EQ(1.0f, fish.GetSpeed());
  EXPECT_FLOAT_EQ(0.0f, fish.GetAngle());
  EXPECT_FLOAT_EQ(100.0f, fish.GetPos().x);
  EXPECT_FLOAT_EQ(300.0f, fish.GetPos().y);
  EXPECT_FLOAT_EQ(2.0f, fish.GetTurnDuration());
  EXPECT_GT(fish.GetCurrentDest().x, 100.0f);
  float turn = RunUntil(fish, [&] { return fish.HasState(FishStates::SWIMMING); });
  EXPECT_NEAR(2.0f, turn, 0.1f + 1e-4f);
  EXPECT_EQ("side", fish.GetAnimationName());
  EXPECT_EQ(fish.GetCurrentDest().z, fish.GetPos().z);
  EXPECT_EQ(fish.GetPos().z, fish.GetOldDest().z);
  EXPECT_TRUE(FishTrajectory::IsDepthUsed(fish.GetPos().z));
}

TEST_F(FishMovementTest, AStepLongerThanATenthOfASecondCountsAsATenth) {
  LoadTank("gameMode=\"true\"");
  const std::string element = FishElement("goldfish", false, false, "0.5",
                                          Swimming(FishPoint(600.0f, 300.0f, 150), FishPoint(100.0f, 200.0f, 150),
                                                   FishPoint(700.0f, 320.0f, 150)));
  FishControl& capped = MakeFish(element);
  FishControl& tenth = MakeFish(element);
  capped.Update(5.0f);
  tenth.Update(0.1f);
  EXPECT_FLOAT_EQ(tenth.GetPos().x, capped.GetPos().x);
  EXPECT_FLOAT_EQ(tenth.GetPos().y, capped.GetPos().y);
  EXPECT_FLOAT_EQ(tenth.GetSpeed(), capped.GetSpeed());
  EXPECT_LT(capped.GetPos().x, 600.0f);
}

// Saved places a denormal apart: the leg climbs nowhere, rather than dividing its climb by next to nothing.
TEST_F(FishMovementTest, ALegOfNextToNoLengthClimbsNowhereWithTheTrapsOn) {
  LoadTank("gameMode=\"true\"");
  const float hair = std::numeric_limits<float>::denorm_min();
  std::string element = FishElement();
  element.replace(element.find("</FishControl>"), 0,
                  Swimming(FishPoint(0.0f, 300.0f, 150), FishPoint(hair, 400.0f, 150), FishPoint(0.0f, 300.0f, 150)));
  FloatTraps traps;
  FishControl& fish = MakeFish(element);
  fish.Update(0.1f);
  EXPECT_EQ(0.0f, fish.GetAngle());
  EXPECT_EQ(400.0f, fish.GetPos().y);
}

// Saved beyond its point, on the far side from where its leg began, a courting fish swims away: it keeps
// the speed it began with instead of speeding up with the growing distance until its numbers overflow.
TEST_F(FishMovementTest, ARestoredCourtingFishBeyondItsPointNeverSpeedsUpAway) {
  LoadTank("gameMode=\"true\"");
  const std::string element = fishtest::SavedFish(
      FishStates::STUDYING, {2000.0f, 300.0f, 120}, {300.0f, 300.0f, 120}, {100.0f, 300.0f, 120},
      "studyStartSpeed=\"" + F(80.0f) + "\" studyStartDist=\"" + F(200.0f) + "\" waiting=\"false\"");
  FloatTraps traps;
  FishControl& fish = MakeFish(element);
  float fastest = 0.0f;
  for (int step = 0; step < 3000; ++step) {
    fish.Update(0.1f);
    fastest = std::max(fastest, fish.GetSpeed());
  }
  EXPECT_FLOAT_EQ(80.0f, fastest);
}

TEST_F(FishMovementTest, ABurstAddsTheAccelerationPerSecondUpToFiveHundredAndTheSpeedThenSettlesToCruising) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    const char* acceleration;
    float halfway;  // the speed half a second into the first burst
  };
  const Case cases[] = {
      {"an ordinary burst", "150.0", 50.0f + 75.0f},
      {"a burst past the highest speed", "1000.0", 500.0f},
  };
  for (const Case& c : cases) {
    // A long leg: the burst happens on it without a new leg or turn.
    std::string element = With(With(FishElement(), "acceleration", c.acceleration), "minSpeed", "50.0");
    element.replace(element.find("</FishControl>"), 0,
                    Swimming(FishPoint(700.0f, 300.0f, 150), FishPoint(-5000.0f, 300.0f, 150),
                             FishPoint(750.0f, 300.0f, 150)));
    FishControl& fish = MakeFish(element);
    // The first burst starts at once and lasts a second; the next one comes two seconds later at the earliest.
    for (int i = 0; i < 5; ++i) {
      fish.Update(0.1f);
    }
    EXPECT_NEAR(c.halfway, fish.GetSpeed(), 0.01f) << c.name;
    for (int i = 0; i < 10; ++i) {
      fish.Update(0.1f);
    }
    // After it the excess over cruising speed shrinks by its own size per second.
    const float before = fish.GetSpeed();
    EXPECT_GT(before, 50.0f) << c.name;
    fish.Update(0.1f);
    EXPECT_NEAR(before - (before - 50.0f) * 0.1f, fish.GetSpeed(), 0.01f) << c.name;
  }
}

TEST_F(FishMovementTest, AHippocampusWaitsForItsSwimCycleToEndThenJumpsForOneBurstAndLandsAtItsFormerSpeed) {
  LoadTank("gameMode=\"true\"");
  std::string element = With(FishElement("hippocampus", true, true, "0.0"), "accTime", "0.8");
  element.replace(element.find("</FishControl>"), 0,
                  Swimming(FishPoint(700.0f, 300.0f, 150), FishPoint(-5000.0f, 300.0f, 150),
                           FishPoint(750.0f, 300.0f, 150)));
  FishControl& fish = MakeFish(element);
  // The first burst is due at once, but it waits for the swim animation to wrap round.
  fish.Update(0.05f);
  EXPECT_EQ("side", fish.GetAnimationName());
  EXPECT_FLOAT_EQ(40.0f, fish.GetSpeed());
  const float wait = RunUntil(fish, [&] { return fish.GetAnimationName() == "jump"; }, 0.05f, 10.0f);
  ASSERT_GT(wait, 0.0f);
  float fastest = 0.0f;
  const float jump = RunUntil(fish,
                              [&] {
                                fastest = std::max(fastest, fish.GetSpeed());
                                return fish.GetAnimationName() != "jump";
                              },
                              0.05f, 10.0f);
  EXPECT_NEAR(0.8f, jump, 0.05f + 1e-4f);
  // The speed profile rises to the acceleration on top of the former speed, then falls back.
  EXPECT_GT(fastest, 40.0f + 150.0f * 0.9f);
  fish.Update(0.05f);
  EXPECT_FLOAT_EQ(40.0f, fish.GetSpeed());
}

// A fish 300 pixels right of the plant's attraction point, on its level and high above it, ending a
// leftward leg; with curiosity 1 its next leg goes to the point.
class CourtingTest : public FishMovementTest {
 protected:
  void SetUp() override {
    FishMovementTest::SetUp();
    StoreLayout(tanktest::BottomElement(300, 110));
    LoadTank("gameMode=\"true\"");
    ASSERT_EQ(1u, Tank().GetAttractionPoints().size());
    _point = Tank().GetAttractionPoints().front();
    // A decorative tank keeps its fish from showing love; these court as in the player's own tank.
    PermanentStorage::SetLocalBool("inLove", false);
  }
  FishControl& Suitor(float y = 450.0f) {
    const int level = Math::round(_point.depth * 200.0f);
    const float x = _point.x + 300.0f;
    std::string element = With(FishElement(), "curiosity", "1.0");
    element.replace(element.find("</FishControl>"), 0,
                    Swimming(FishPoint(x, y, level), FishPoint(x - 30.0f, y, level), FishPoint(x + 250.0f, y, level)));
    return MakeFish(element);
  }
  AttractionPoint _point;
};

TEST_F(CourtingTest, ACuriousFishSwimsToTheSteepPointSlowingToNineAndDancesFifteenSecondsInLove) {
  math::SeedRandom(2);
  FishControl& fish = Suitor();
  ASSERT_GE(RunUntil(fish, [&] { return fish.HasState(FishStates::STUDYING); }), 0.0f);
  EXPECT_TRUE(fish.IsObject());
  EXPECT_FLOAT_EQ(_point.x, fish.GetCurrentDest().x);
  EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
  // The approach ends at the courting distance, (d + 1) * 60 pixels, at nine pixels per second.
  float speed = fish.GetSpeed();
  ASSERT_GE(RunUntil(fish,
                     [&] {
                       if (!fish.IsWaiting()) {
                         speed = fish.GetSpeed();
                       }
                       return fish.IsWaiting();
                     }),
            0.0f);
  EXPECT_NEAR(9.0f, speed, 1.0f);
  const float near = (fish.GetDepth() + 1.0f) * 60.0f;
  EXPECT_LT(std::abs(fish.GetPos().x - _point.x), near);
  EXPECT_TRUE(PermanentStorage::GetLocalBool("inLove"));
  // A second fish arriving meanwhile dances without the love effect and leaves "inLove" alone.
  FishControl& second = Suitor(440.0f);
  ASSERT_GE(RunUntil(second, [&] { return second.IsWaiting(); }), 0.0f);
  float dance = RunUntil(fish, [&] { return !fish.IsWaiting(); }, 0.1f, 30.0f);
  EXPECT_NEAR(15.0f, dance, 0.1f + 1e-3f);
  EXPECT_TRUE(fish.HasState(FishStates::SWIMMING));
  EXPECT_FALSE(fish.IsObject());
  EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
  PermanentStorage::SetLocalBool("inLove", true);
  ASSERT_GE(RunUntil(second, [&] { return !second.IsWaiting(); }), 0.0f);
  EXPECT_TRUE(PermanentStorage::GetLocalBool("inLove"));
}

TEST_F(CourtingTest, StopLoveEndsCourtingAndFreesInLoveAndTheFishSwimsOnFromWhereItIs) {
  math::SeedRandom(2);
  FishControl& fish = Suitor();
  ASSERT_GE(RunUntil(fish, [&] { return fish.IsWaiting(); }), 0.0f);
  fish.Update(1.0f);
  ASSERT_TRUE(PermanentStorage::GetLocalBool("inLove"));
  fish.StopLove();
  EXPECT_TRUE(fish.HasState(FishStates::SWIMMING));
  EXPECT_FALSE(fish.HasState(FishStates::STUDYING));
  EXPECT_FALSE(fish.IsWaiting());
  EXPECT_FALSE(fish.IsObject());
  EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
  EXPECT_FLOAT_EQ(fish.GetPos().x, fish.GetOldDest().x);
  // Not courting, it ignores a second call.
  PermanentStorage::SetLocalBool("inLove", true);
  fish.StopLove();
  EXPECT_TRUE(PermanentStorage::GetLocalBool("inLove"));
}

TEST_F(CourtingTest, AFishWithoutCuriosityNeverCourts) {
  math::SeedRandom(2);
  std::string element = FishElement();
  element.replace(element.find("</FishControl>"), 0,
                  Swimming(FishPoint(_point.x + 300.0f, 450.0f, 120), FishPoint(_point.x + 270.0f, 450.0f, 120),
                           FishPoint(_point.x + 550.0f, 450.0f, 120)));
  FishControl& fish = MakeFish(With(element, "curiosity", "0.0"));
  EXPECT_LT(RunUntil(fish, [&] { return fish.HasState(FishStates::STUDYING); }), 0.0f);
}

TEST_F(FishMovementTest, ABoughtFishDivesInFromTheTopEdgeForOneSecondThenSwims) {
  LoadTank();
  TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(FishElement()));
  Send("add goldfish");
  FishControl& fish = Item<FishControl>(0);
  ASSERT_TRUE(fish.HasState(FishStates::ENTERING));
  // Side on and head down at the start of the dive.
  EXPECT_NEAR(Math::PI / 2.0f, fish.GetAngle(), 1e-4f);
  const FishPoint landing = fish.GetPos();
  for (int i = 0; i < 9; ++i) {
    Tank().Update(0.1f);
    EXPECT_TRUE(fish.HasState(FishStates::ENTERING)) << i;
  }
  Tank().Update(0.1f);
  Tank().Update(0.1f);
  EXPECT_FALSE(fish.HasState(FishStates::ENTERING));
  EXPECT_TRUE(fish.HasState(FishStates::SWIMMING));
  EXPECT_NEAR(landing.x, fish.GetPos().x, 5.0f);
  DropTank();
  TemplateLib::RemoveTemplate("goldfish");
}

TEST_F(FishMovementTest, ASoldFishLeavesTheTankAfterOnePointNineSecondsWithItsFollowers) {
  LoadTank("gameMode=\"true\"");
  TemplateLib::AddTemplate("zebra", testsupport::ParseElement(FishElement("zebra", false, false, "1.0")));
  Send("add zebra");
  ASSERT_EQ(1u, Tank().GetChildren().size());
  FishControl& fish = Item<FishControl>(0);
  ASSERT_EQ(3u, fish.GetFollowers().size());
  fish.MarkSold();
  EXPECT_EQ("zebraSold", fish.GetKindName());
  for (const ObjectSmartPointer<FishControl>& follower : fish.GetFollowers()) {
    EXPECT_TRUE(follower->HasState(FishStates::SOLD));
    EXPECT_EQ("zebraSold", follower->GetKindName());
  }
  for (int i = 0; i < 18; ++i) {
    Tank().Update(0.1f);
  }
  EXPECT_EQ(1u, Tank().GetChildren().size());
  Tank().Update(0.1f);
  Tank().Update(0.1f);
  EXPECT_EQ(0u, Tank().GetChildren().size());
  DropTank();
  TemplateLib::RemoveTemplate("zebra");
}

TEST_F(FishMovementTest, AClickOnAnOpaquePixelAddsTheAccelerationUpToFiveHundredAndOneOnATransparentOneNothing) {
  LoadTank("gameMode=\"true\"");
  // At the front (scale 1), level and swimming left (not mirrored), the frame's pixel (u, v) lies at
  // (x - 32 + u, y + v).
  const FishPoint pos(400.0f, 300.0f, 200);
  struct Case {
    const char* name;
    int u, v;
    bool opaque;
    const char* speed;
    float after;
  };
  const Case cases[] = {
      {"the body", 20, 20, true, "40.0", 40.0f + 150.0f},
      {"the body at top speed", 20, 20, true, "450.0", 500.0f},
      {"a corner", 1, 1, false, "40.0", 40.0f},
  };
  for (const Case& c : cases) {
    std::string element = With(FishElement(), "minSpeed", c.speed);
    element.replace(element.find("</FishControl>"), 0,
                    Swimming(pos, FishPoint(100.0f, 300.0f, 200), FishPoint(700.0f, 300.0f, 200)));
    FishControl& fish = MakeFish(element);
    UsingPointer<Texture> frame = Core::resourceManager.GetAnimation("goldfish_side")->GetFrame(fish.GetFrame());
    ASSERT_EQ(c.opaque, frame->IsPointOpaque(::Point(c.u, c.v))) << c.name;
    const float before = fish.GetSpeed();
    ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(static_cast<int>(pos.x) - 32 + c.u,
                                                               static_cast<int>(fish.GetY()) + c.v, false));
    fish.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(move));
    ObjectSmartPointer<MouseDownEvent> press(new MouseDownEvent(false));
    fish.MouseDown(WeakObjectSmartPointer<MouseDownEvent>(press));
    EXPECT_FLOAT_EQ(before, std::stof(c.speed)) << c.name;
    EXPECT_FLOAT_EQ(c.after, fish.GetSpeed()) << c.name;
    EXPECT_EQ(c.opaque, press->IsMouseCaptured()) << c.name;
  }
}

// A fish that is about to turn, its box lying on an item half a level behind it: a turn that goes
// behind the item keeps the level, unless the fish turns outside the visible range.
TEST_F(FishMovementTest, ATurnKeepsItsLevelWhenTheFishWouldCrossAnItemExceptOutsideTheVisibleRange) {
  struct Case {
    const char* name;
    int x;  // where the fish stands; the tank's visible range runs from 0 to 800
    bool behindSometimes;
  };
  const Case cases[] = {
      {"in the visible range", 100, false},
      {"at the range's left end", 0, true},
  };
  const int level = 101;
  for (const Case& c : cases) {
    const float x = static_cast<float>(c.x);
    // The fish's box runs one body length (64) left of it, from its row 250 up 40 pixels.
    StoreLayout(tanktest::ItemElement("weed", "weed", x - 40.0f, 255.0f, 0.5025f));
    LoadTank("gameMode=\"true\"");
    int behind = 0;
    for (int seed = 1; seed <= 40; ++seed) {
      FishTrajectory::ClearUsedDepths();
      math::SeedRandom(seed);
      // The height that level 101 shows at row 250.
      const float b = (1.0f - level * 0.005f) * 200.0f;
      const float y = 100.0f + (250.0f - 100.0f - b) * 400.0f / (400.0f - b);
      std::string element = FishElement();
      element.replace(element.find("</FishControl>"), 0,
                      Swimming(FishPoint(x, y, level), FishPoint(x - 30.0f, y, level), FishPoint(x + 250.0f, y, level)));
      FishControl& fish = MakeFish(element);
      ASSERT_NEAR(250.0f, fish.GetY(), 0.01f) << c.name;
      // From here every destination lies to the right: the next leg turns.
      ASSERT_GE(RunUntil(fish, [&] { return fish.HasState(FishStates::TURNING); }), 0.0f) << c.name;
      ASSERT_GE(RunUntil(fish, [&] { return fish.HasState(FishStates::SWIMMING); }), 0.0f) << c.name;
      behind += fish.GetPos().z < level ? 1 : 0;
    }
    EXPECT_EQ(c.behindSometimes, behind > 0) << c.name;
    _fish.clear();
    DropTank();
  }
}

TEST_F(FishMovementTest, ATankOfSampleFishSwimsTwoThousandFramesInsideItsBandWithTheTrapsOn) {
  LoadTank("gameMode=\"true\"");
  math::SeedRandom(17);
  TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(FishElement()));
  TemplateLib::AddTemplate("hippocampus",
                           testsupport::ParseElement(FishElement("hippocampus", true, true, "0.0")));
  for (int i = 0; i < 4; ++i) {
    Send("add goldfish");
    Send("add hippocampus");
  }
  // A jump lifts a hippocampus for one frame by the jump's speed profile, at most its peak times 25;
  // a leg that begins on such a frame starts that much higher, so a second lift may come on top.
  KeyframeCurve profile;
  profile.AddKey(0.0f, 0.0f);
  profile.AddKey(0.25f, 1.0f);
  profile.AddKey(1.0f, 0.0f);
  profile.CalculateGradient();
  float peak = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    peak = std::max(peak, profile.GetValue(static_cast<float>(i) / 1000.0f));
  }
  FloatTraps traps;
  int turns = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    Tank().Update(frame % 7 == 0 ? 0.25f : 1.0f / 60.0f);
    for (size_t i = 0; i < Tank().GetChildren().size(); ++i) {
      FishControl& fish = Item<FishControl>(i);
      turns += fish.HasState(FishStates::TURNING) ? 1 : 0;
      ASSERT_GE(fish.GetPos().y, 100.0f) << frame;
      if (frame > 1000) {
        // Every fish has swum a few legs by now: all within the box of the tank.
        ASSERT_GE(fish.GetPos().x, 50.0f) << frame;
        ASSERT_LE(fish.GetPos().x, 750.0f) << frame;
        ASSERT_LE(fish.GetPos().y, 500.0f + (fish.IsHippocampus() ? 50.0f * peak : 0.0f) + 0.01f) << frame;
      }
    }
  }
  EXPECT_GT(turns, 0);
  DropTank();
  TemplateLib::RemoveTemplate("goldfish");
  TemplateLib::RemoveTemplate("hippocampus");
}

}  // namespace
