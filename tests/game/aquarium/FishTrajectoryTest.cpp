// FishTrajectory: the start place, the ordinary destination's bounds and wrap, its depth level, and the attraction points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FishFixture.h"
#include "core/Math.h"
#include "core/Random.h"
#include "gui/TemplateLib.h"

namespace {

using fishtest::FishTest;

// The test tank: x 50..750, floor 100, top 500, minZ 0.2 (level 40); the fish's climb limit is 0.25.
const float TAN_MAX_ANGLE = std::tan(0.25f);
const int DRAWS = 400;

class FishTrajectoryTest : public FishTest {
 protected:
  FishControl& Fish() {
    if (_fish.empty()) {
      MakeFish(fishtest::FishElement());
    }
    return *_fish.front().DynamicCast<FishControl>().operator->();
  }
};

TEST_F(FishTrajectoryTest, ADestinationIsAtLeastTwoHundredPixelsAwayAndWrapsRoundTheSwimRange) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    float fromX;
    float minLegEnd;  // where a draw too close on the near side ends
    float wrapped;    // where a draw too close on the far side ends
    float lo, hi;     // where every destination lies
  };
  const Case cases[] = {
      // From 700 a draw of 650 becomes 500; one of 720 becomes 900, which wraps to 50 + 150 = 200.
      {"near the right end", 700.0f, 500.0f, 200.0f, 50.0f, 500.0f},
      // From 100 a draw of 40 (below the range) cannot come, one of 80 becomes -100 and wraps to 750 - 150 = 600.
      {"near the left end", 100.0f, 300.0f, 600.0f, 300.0f, 750.0f},
  };
  for (const Case& c : cases) {
    math::SeedRandom(7);
    int minLegEnds = 0, wraps = 0;
    for (int i = 0; i < DRAWS; ++i) {
      FishPoint to = Fish().ChooseDestination(FishPoint(c.fromX, 300.0f, 100), false);
      EXPECT_GE(to.x, c.lo) << c.name;
      EXPECT_LE(to.x, c.hi) << c.name;
      minLegEnds += to.x == c.minLegEnd ? 1 : 0;
      wraps += to.x == c.wrapped ? 1 : 0;
    }
    EXPECT_GT(minLegEnds, 0) << c.name;
    EXPECT_GT(wraps, 0) << c.name;
  }
}

TEST_F(FishTrajectoryTest, ADestinationClimbsNoSteeperThanTheLimitAndStaysBetweenTheFloorAndTheTop) {
  LoadTank("gameMode=\"true\"");
  math::SeedRandom(11);
  for (float fromY : {110.0f, 300.0f, 490.0f}) {
    for (int i = 0; i < DRAWS; ++i) {
      FishPoint to = Fish().ChooseDestination(FishPoint(400.0f, fromY, 100), false);
      float climb = std::abs(to.x - 400.0f) * TAN_MAX_ANGLE;
      EXPECT_GE(to.y, std::max(fromY - climb - 0.01f, 100.0f)) << fromY;
      EXPECT_LE(to.y, std::min(fromY + climb, 500.0f)) << fromY;
    }
  }
  // With the shop open the floor of new legs is the band's middle.
  Send("entered shop");
  for (int i = 0; i < DRAWS; ++i) {
    EXPECT_GE(Fish().ChooseDestination(FishPoint(400.0f, 110.0f, 100), false).y, 300.0f);
  }
}

TEST_F(FishTrajectoryTest, ADestinationLevelStaysNearTheStartWithinTheAllowedLevelsAndAvoidsTakenLevels) {
  LoadTank("gameMode=\"true\"");
  Fish();
  struct Case {
    const char* name;
    int from;
    int lo, hi;
  };
  const Case cases[] = {
      {"in the middle", 100, 80, 119},
      {"below the nearest allowed level", 10, 40, 40},
      {"at the front", 195, 175, 200},
  };
  for (const Case& c : cases) {
    FishTrajectory::ClearUsedDepths();
    math::SeedRandom(3);
    int lowest = 1000, highest = -1;
    for (int i = 0; i < DRAWS; ++i) {
      int z = Fish().ChooseDestination(FishPoint(400.0f, 300.0f, c.from), false).z;
      lowest = std::min(lowest, z);
      highest = std::max(highest, z);
    }
    EXPECT_EQ(c.lo, lowest) << c.name;
    EXPECT_EQ(c.hi, highest) << c.name;
  }
  // Taken levels are avoided by halving the way back to the start level; with every level taken the
  // destination keeps the start level.
  FishTrajectory::ClearUsedDepths();
  for (int z = 101; z <= 119; ++z) {
    FishTrajectory::MarkDepth(z);
  }
  for (int i = 0; i < DRAWS; ++i) {
    int z = Fish().ChooseDestination(FishPoint(400.0f, 300.0f, 100), false).z;
    EXPECT_TRUE(z <= 100) << z;
  }
  for (int z = 0; z < FishTrajectory::DEPTH_LEVELS; ++z) {
    FishTrajectory::MarkDepth(z);
  }
  for (int i = 0; i < DRAWS; ++i) {
    EXPECT_EQ(100, Fish().ChooseDestination(FishPoint(400.0f, 300.0f, 100), false).z);
  }
}

TEST_F(FishTrajectoryTest, ASteepLegIsFarSteepAndShallowInDepth) {
  LoadTank("gameMode=\"true\"");
  const FishPoint from(100.0f, 100.0f, 50);
  struct Case {
    const char* name;
    FishPoint to;
    bool steep;
  };
  const Case cases[] = {
      {"150 pixels away", FishPoint(250.0f, 300.0f, 50), false},
      {"25 levels nearer", FishPoint(400.0f, 300.0f, 75), false},
      {"not steeper than the limit", FishPoint(400.0f, 100.0f + 300.0f * TAN_MAX_ANGLE - 0.5f, 50), false},
      {"300 pixels away and 24 levels nearer", FishPoint(400.0f, 300.0f, 74), true},
      {"300 pixels back and 24 levels farther", FishPoint(-200.0f, 300.0f, 26), true},
      {"just 200 pixels away, downward", FishPoint(300.0f, 0.0f, 50), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.steep, Fish().IsSteepLeg(from, c.to)) << c.name;
  }
}

TEST_F(FishTrajectoryTest, AnAttractionPointIsTakenOnlyWhenAskedAndWhenItMakesASteepLeg) {
  StoreLayout(tanktest::BottomElement(380, 110));
  LoadTank("gameMode=\"true\"");
  ASSERT_EQ(1u, Tank().GetAttractionPoints().size());
  const AttractionPoint point = Tank().GetAttractionPoints().front();
  const int level = Math::round(point.depth * 200.0f);
  struct Case {
    const char* name;
    FishPoint from;
    bool useAttraction;
    bool taken;
  };
  const Case cases[] = {
      {"a steep leg", FishPoint(point.x + 300.0f, 400.0f, level), true, true},
      {"not asked", FishPoint(point.x + 300.0f, 400.0f, level), false, false},
      {"150 pixels away", FishPoint(point.x + 150.0f, 400.0f, level), true, false},
      {"25 levels apart", FishPoint(point.x + 300.0f, 400.0f, level + 25), true, false},
  };
  for (const Case& c : cases) {
    math::SeedRandom(5);
    for (int i = 0; i < 20; ++i) {
      bool isObject = !c.taken;
      FishPoint to = Fish().ChooseDestination(c.from, c.useAttraction, &isObject);
      EXPECT_EQ(c.taken, isObject) << c.name;
      if (c.taken) {
        EXPECT_EQ(point.x, to.x) << c.name;
        EXPECT_GE(to.y, point.y) << c.name;
        EXPECT_LE(to.y, point.y + 60.0f) << c.name;
        EXPECT_EQ(level, to.z) << c.name;
      } else {
        EXPECT_GE(std::abs(to.x - c.from.x), 200.0f) << c.name;
      }
    }
  }
}

TEST_F(FishTrajectoryTest, ANewFishStartsInTheMiddleOfTheScreenOnALevelOfTheNearerHalfOfTheAllowedOnes) {
  LoadTank();
  math::SeedRandom(9);
  for (int i = 0; i < 50; ++i) {
    FishTrajectory::ClearUsedDepths();
    FishControl& fish = MakeFish(fishtest::FishElement());
    EXPECT_GE(fish.GetPos().x, 200.0f);
    EXPECT_LE(fish.GetPos().x, 600.0f);
    // Levels from (0.2 + 1) * 100 = 120 to 200.
    EXPECT_GE(fish.GetPos().z, 120);
    EXPECT_LE(fish.GetPos().z, 200);
    // A quarter of the way between the floor and the middle, up to 0.3 of the top and the middle past it.
    EXPECT_GE(fish.GetPos().y, 200.0f - 0.01f);
    EXPECT_LE(fish.GetPos().y, 300.0f + 0.3f * 800.0f);
    // The first leg is chosen before the climb limit is known: it stays level, or drops to the top.
    EXPECT_NEAR(std::min(fish.GetPos().y, 500.0f), fish.GetCurrentDest().y, 0.01f);
    EXPECT_EQ(fish.GetPos().z, fish.GetCurrentDest().z);
  }
}

TEST_F(FishTrajectoryTest, DuringTheFirstShopLessonANewFishStartsAQuarterUpTheBand) {
  LoadTank();
  Send("entered shop");
  PermanentStorage::SetLocalBool("Want tutorial", true);
  PermanentStorage::SetLocalBool("temp:First shop tutorial started", true);
  TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(fishtest::FishElement()));
  Send("add goldfish");
  EXPECT_FLOAT_EQ(200.0f, Item<FishControl>(0).GetPos().y);
  PermanentStorage::SetLocalBool("temp:First shop tutorial complete", true);
  Send("add goldfish");
  EXPECT_NE(200.0f, Item<FishControl>(1).GetPos().y);
  DropTank();
  TemplateLib::RemoveTemplate("goldfish");
}

}  // namespace
