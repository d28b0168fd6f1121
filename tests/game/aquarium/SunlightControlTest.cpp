// The sunlight on the recording device: the apex, the draws of a ray, the limits, mirroring and drawing.
#include "game/aquarium/SunlightControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ComfortLightFixture.h"
#include "ElementChanges.h"
#include "support/FloatTraps.h"

namespace {

using lighttest::LightQuad;

// These four limits repeat the numbers written as text in SunElement and feed the expected values
// below. Change both together, or the position checks compare against ranges the control was not
// given.
constexpr float MIN_X = 100.0f;
constexpr float MAX_X = 700.0f;
constexpr float RAY_MIN_Y = 100.0f;
constexpr float USUAL_MAX_Y = 300.0f;
constexpr float UPGRADED_MAX_Y = 400.0f;

// The element as text, in which only the two ray counts and the angles vary. Some tests swap an
// attribute by searching for its exact spelling, such as maxY="400.0". If the spelling here
// changes, find gives npos and std::string::replace throws.
std::string SunElement(int usualCount, int upgradedCount,
                       const std::string& angles = "minAngle=\"30.0\" maxAngle=\"60.0\"") {
  return "<SunlightControl>" + lighttest::BaseChildren("Sun") + "<rays " + angles +
         " minX=\"100.0\" maxX=\"700.0\" minY=\"100.0\"/><usual maxCount=\"" + std::to_string(usualCount) +
         "\" maxY=\"300.0\"/><upgraded maxCount=\"" + std::to_string(upgradedCount) +
         "\" maxY=\"400.0\"/></SunlightControl>";
}

class SunlightControlTest : public lighttest::LightTest {
 protected:
  ~SunlightControlTest() noexcept override {}

  // The control takes its state from the stored value "Sun" while it is being built, so a test
  // that needs a bought or upgraded sunlight stores that value before calling this. With nothing
  // stored the ray limit is 0.
  SunlightControl& Sun(int usualCount = 3, int upgradedCount = 6) {
    return Build<SunlightControl>(SunElement(usualCount, upgradedCount));
  }

  static void Send(const std::string& message) { MessageServer::SendMessage("Sun", message); }

  static int Mirrored(const SunlightControl& sun) {
    int mirrored = 0;
    for (const SunlightRay& ray : sun.GetRays()) {
      mirrored += ray.unmirrored ? 0 : 1;
    }
    return mirrored;
  }
};

TEST_F(SunlightControlTest, TheApexComesFromTheAnglesAndTheXRangeAndEqualAnglesEndTheProcess) {
  SunlightControl& sun = Sun();
  // tan 150° = -0.57735, tan 60° = 1.73205: A = -800 / 1.1547 = -692.8, B = 600 + 792 × 1.73205 = 1971.8.
  EXPECT_EQ(sun.GetApexX(), -692);
  // Both coordinates are cut toward zero, not rounded: -692.8 becomes -692 and 1971.8 becomes
  // 1971. The lean of each ray is measured from these whole numbers.
  EXPECT_EQ(sun.GetApexY(), 1971);
  _control = ObjectSmartPointer<Control>();
  EXPECT_EXIT(Build<SunlightControl>(SunElement(3, 6, "minAngle=\"40.0\" maxAngle=\"40.0\"")),
              ::testing::ExitedWithCode(1),
              "Error: The attribute \"maxAngle\" of <rays> is \"40\\.0\": it must be another angle than \"minAngle\", "
              "as parallel rays meet nowhere");
}

TEST_F(SunlightControlTest, AnUpgradedDepthNotBelowTheRaysTopEndsTheProcess) {
  std::string element = SunElement(3, 6);
  // The depth now equals minY, 100. The distance from minY to the upgraded maxY is the divisor of
  // a ray's brightness depth, so it has to be at least 1, whereas the usual maxY may equal minY.
  element.replace(element.find("maxY=\"400.0\""), std::string("maxY=\"400.0\"").size(), "maxY=\"100.0\"");
  EXPECT_EXIT(Build<SunlightControl>(element), ::testing::ExitedWithCode(1),
              "Error: The attribute \"maxY\" of <upgraded> is \"100\\.0\": it must be between the rays' \"minY\" \\+ 1 "
              "and 16384");
}

// Angles whose apex no int holds, a depth the brightness could not divide by, ranges upside down and
// counts below 0 are told in words as the sunlight is built.
TEST_F(SunlightControlTest, BrokenRaysAreToldInWords) {
  // Each row holds the attribute as SunElement writes it, its broken replacement and the message
  // expected for it. The first text must occur in the element exactly, so a new row has to copy
  // the spelling used there.
  changetest::ExpectEachToldInWords(
      SunElement(3, 6),
      {{"minAngle=\"30.0\"", "minAngle=\"0.0\"",
        "The attribute \"minAngle\" of <rays> is \"0.0\": it must be an angle whose rays meet those of "
        "\"maxAngle\" within 16777216 pixels"},
       {"maxAngle=\"60.0\"", "maxAngle=\"3.402823e+038/0x7F7FFFFF\"",
        "The attribute \"maxAngle\" of <rays> is \"3.402823e+038/0x7F7FFFFF\": it must be between -360 and 360"},
       {"minX=\"100.0\"", "minX=\"-3.402823e+038/0xFF7FFFFF\"",
        "The attribute \"minX\" of <rays> is \"-3.402823e+038/0xFF7FFFFF\": it must be between -16384 and 16384"},
       {"maxX=\"700.0\"", "maxX=\"50.0\"",
        "The attribute \"maxX\" of <rays> is \"50.0\": it must be between \"minX\" and 16384"},
       {"maxY=\"300.0\"", "maxY=\"50.0\"",
        "The attribute \"maxY\" of <usual> is \"50.0\": it must be between the rays' \"minY\" and 16384"},
       {"maxY=\"400.0\"", "maxY=\"100.5\"",
        "The attribute \"maxY\" of <upgraded> is \"100.5\": it must be between the rays' \"minY\" + 1 and 16384"},
       {"maxCount=\"3\"", "maxCount=\"-1\"",
        "The attribute \"maxCount\" of <usual> is \"-1\": it must be between 0 and 1000"},
       {"maxCount=\"6\"", "maxCount=\"2147483647\"",
        "The attribute \"maxCount\" of <upgraded> is \"2147483647\": it must be between 0 and 1000"}},
      [this](const std::string& element) { Build<SunlightControl>(element); });
}

// The first numbers of a seed are recorded, the generator is seeded again, and the sunlight is
// built from the same sequence. Each property can then be computed from its own number, so an
// added, dropped or reordered draw fails here.
TEST_F(SunlightControlTest, ARayTakesItsDrawsFromTheGeneratorInTheFixedOrder) {
  struct Row {
    const char* state;
    float maxY;
    int draws;  // the upgraded device draws the mirror once more
  };
  for (const Row& row : {Row{"Bought", USUAL_MAX_Y, 10}, Row{"Upgraded", UPGRADED_MAX_Y, 11}}) {
    for (unsigned seed : {7u, 2024u, 31337u}) {
      math::SeedRandom(seed);
      std::vector<int> r;
      // Twelve are enough: an upgraded ray uses r[0] to r[10], and r[11] is the number that must
      // come next.
      for (int i = 0; i < 12; ++i) {
        r.push_back(math::RandomNumber());
      }
      PermanentStorage::SetLocalString("Sun", row.state);
      math::SeedRandom(seed);
      _control = ObjectSmartPointer<Control>();
      SunlightControl& sun = Sun();
      // The next number shows how many the building consumed: 2 for the key count and the dropped
      // draw, 2 for lifetime and y, 6 for three pairs of x and size, and 1 more for the mirror
      // when upgraded.
      EXPECT_EQ(math::RandomNumber(), r[static_cast<size_t>(row.draws)]) << row.state << " " << seed;
      ASSERT_EQ(sun.GetRays().size(), 1u);
      const SunlightRay& ray = sun.GetRays().front();
      // r[0] gives the key count, always 3, and r[1] is dropped.
      EXPECT_NEAR(ray.lifetime, (2.5 + (r[2] * 0.999 / 32767 - 0.5)) * 0.75, 1e-5) << seed;
      // The span is shortened by 0.001 so that the largest draw, 32767, stays just below maxY: a
      // bought ray lies between 100 and 299.999.
      EXPECT_NEAR(ray.y, RAY_MIN_Y + r[3] * (row.maxY - RAY_MIN_Y - 0.001) / 32767, 1e-3) << seed;
      ASSERT_EQ(ray.xPath.keys.size(), 3u);
      ASSERT_EQ(ray.sizePath.keys.size(), 3u);
      ASSERT_EQ(ray.alphaPath.keys.size(), 3u);
      // The draws for x and size alternate key by key: key 0 takes r[4] and r[5], key 1 r[6] and
      // r[7], key 2 r[8] and r[9]. The alpha keys are fixed at 0, 0.75 and 0 and take no draw.
      for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(ray.xPath.keys[k].value, MIN_X + r[4 + 2 * k] * (MAX_X - MIN_X - 0.001) / 32767, 1e-3) << k;
        EXPECT_NEAR(ray.sizePath.keys[k].value, 1.2 + r[5 + 2 * k] * 0.799 / 32767, 1e-5) << k;
        EXPECT_EQ(ray.alphaPath.keys[k].value, k == 1 ? 0.75f : 0.0f);
      }
      EXPECT_EQ(ray.unmirrored, row.draws == 10 || r[10] % 2 != 0) << seed;
      EXPECT_EQ(ray.time, 0.0f);
      EXPECT_TRUE(ray.effects.GetEffects().empty());
    }
  }
}

TEST_F(SunlightControlTest, ABoughtSunlightKeepsUpToItsCountRenewingOneRayPerUpdate) {
  PermanentStorage::SetLocalString("Sun", "Bought");
  SunlightControl& sun = Sun();
  EXPECT_EQ(sun.GetRayLimit(), 3);
  EXPECT_EQ(sun.GetRays().size(), 1u);
  // The first ray dates from the building. These updates add up to 0.3 s, less than the shortest
  // lifetime of 1.5 s, so no ray dies and the count stops at the limit.
  for (size_t expected : {2u, 3u, 3u}) {
    sun.Update(0.1f);
    EXPECT_EQ(sun.GetRays().size(), expected);
  }
  // Every ray is gone after its lifetime, at most 2.25 s; the update that removes them adds one.
  sun.Update(2.3f);
  ASSERT_EQ(sun.GetRays().size(), 1u);
  // A time of 0 shows that the ray was added after the others were aged, so the long step is not
  // counted against it.
  EXPECT_EQ(sun.GetRays().front().time, 0.0f);
  EXPECT_EQ(Mirrored(sun), 0);
}

TEST_F(SunlightControlTest, ANewlyBoughtSunlightShowsItsFirstRayOnTheFirstUpdateWithTheBuyEffect) {
  SunlightControl& sun = Sun();
  EXPECT_EQ(sun.GetRayLimit(), 0);
  sun.Update(0.1f);
  EXPECT_TRUE(sun.GetRays().empty());
  EXPECT_TRUE(Drawn().empty());
  Send("Buy");
  EXPECT_TRUE(sun.GetRays().empty());
  sun.Update(0.1f);
  ASSERT_EQ(sun.GetRays().size(), 1u);
  const std::vector<ParticleEffect*>& effects = sun.GetRays().front().effects.GetEffects();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->positionX, 0.0f);
  EXPECT_EQ(effects[0]->positionY, -20.0f);
  // Rays made after the 2 s flare carry none.
  for (int step = 0; step < 30; ++step) {
    sun.Update(0.1f);
  }
  EXPECT_TRUE(sun.GetRays().back().effects.GetEffects().empty());
}

TEST_F(SunlightControlTest, AnUpgradedSunlightMirrorsAboutHalfItsRaysAndOnlyThoseCarryTheUpgradeEffect) {
  PermanentStorage::SetLocalString("Sun", "Bought");
  SunlightControl& sun = Sun(3, 200);
  Send("Upgrade");
  // 19 rays during the flare.
  for (int step = 0; step < 19; ++step) {
    sun.Update(0.1f);
  }
  for (const SunlightRay& ray : sun.GetRays()) {
    EXPECT_EQ(ray.effects.GetEffects().empty(), ray.unmirrored);
  }
  // The rays of the flare die out; the later ones are younger than any lifetime.
  for (int step = 0; step < 250; ++step) {
    sun.Update(0.005f);
  }
  ASSERT_EQ(sun.GetRays().size(), 200u);
  const int mirrored = Mirrored(sun);
  // For 200 even draws the mean is 100 and the standard deviation about 7, so bounds 30 away leave
  // room for chance but still catch a mirror that is nearly always or nearly never chosen.
  EXPECT_GT(mirrored, 70);
  EXPECT_LT(mirrored, 130);
  // Each mirrored ray turns the x axis about x = 400 of the control's frame.
  const std::vector<LightQuad> quads = Drawn();
  ASSERT_EQ(quads.size(), 400u);
  size_t i = 0;
  for (const SunlightRay& ray : sun.GetRays()) {
    // The x path is read at the lifetime fraction times 0.033333335, while size and alpha use the
    // fraction without that factor. Leaving it out would give another x than the one drawn.
    const float x = ray.xPath.getGlobalFrame(ray.time / ray.lifetime * 0.033333335f);
    const LightQuad& hole = quads[i];
    // Every ray gives two quads in the order of GetRays, the hole first, so the holes stand at the
    // even indices.
    i += 2;
    // The control's frame starts at x 100 on the screen. A ray at x = 250 is drawn at 350, its
    // mirrored form at 100 + 800 - 250 = 650.
    EXPECT_NEAR(hole.world[12], 100.0f + (ray.unmirrored ? x : 800.0f - x), 1e-2f);
    // The determinant of the matrix's x and y part is negative exactly when it contains a
    // reflection, whatever the turn and size.
    EXPECT_EQ(hole.world[0] * hole.world[5] - hole.world[1] * hole.world[4] < 0, !ray.unmirrored);
  }
}

TEST_F(SunlightControlTest, EachRayIsDrawnAdditivelyLeaningToTheApexAndBlendingReturnsToNormal) {
  PermanentStorage::SetLocalString("Sun", "Bought");
  SunlightControl& sun = Sun(1, 1);
  // At 0.6 s the ray is still alive, and with a limit of 1 no second one joins it.
  sun.Update(0.6f);
  ASSERT_EQ(sun.GetRays().size(), 1u);
  const SunlightRay& ray = sun.GetRays().front();
  const std::vector<LightQuad> quads = Drawn();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(LastBlend(), "SetRenderState(D3DRS_DESTBLEND, 6)");
  const float u = ray.time / ray.lifetime;
  // The divisor is the upgraded depth even for a bought sunlight. At y = 250 the depth is 160 /
  // 300 = 0.53, so halfway through its life the ray has the alpha of about 0.27 on the path:
  // higher rays brighten more slowly.
  const float depth = std::min(1.0f, (ray.y - RAY_MIN_Y + 10.0f) / (UPGRADED_MAX_Y - RAY_MIN_Y));
  const float x = ray.xPath.getGlobalFrame(u * 0.033333335f);
  const float size = ray.sizePath.getGlobalFrame(u);
  // The angle from the vertical of the line to the apex. For x = 400 and y = 200 it is atan(1092 /
  // -1771), about -31.7°, and the ray's quad is turned by 180° + 31.7° = 211.7°.
  const float theta = std::atan((x + 692.0f) / (ray.y - 1971.0f));
  struct Part {
    float width, height, degrees;
  };
  const Part parts[2] = {{6, 3, 180.0f}, {16, 100, 180.0f - theta * 180.0f / static_cast<float>(M_PI)}};
  for (size_t k = 0; k < 2; ++k) {
    const LightQuad& quad = quads[k];
    EXPECT_TRUE(quad.additive);
    EXPECT_EQ(quad.alpha, AlphaOf(ray.alphaPath.getGlobalFrame(u * depth)));
    EXPECT_EQ(quad.width, parts[k].width);
    EXPECT_EQ(quad.height, parts[k].height);
    EXPECT_EQ(quad.x, -std::floor(parts[k].width / 2));
    const float degrees = std::atan2(quad.world[1], quad.world[0]) * 180.0f / static_cast<float>(M_PI);
    // atan2 gives degrees from -180 to 180 while the expected turn can exceed 180. The remainder
    // removes whole turns, so -148.3° matches 211.7°.
    EXPECT_NEAR(std::remainder(degrees - parts[k].degrees, 360.0f), 0.0f, 1e-2f) << k;
    EXPECT_NEAR(std::hypot(quad.world[0], quad.world[1]), size, 1e-4f);
    EXPECT_NEAR(quad.world[12], 100.0f + x, 1e-3f);
    // Both quads are moved down by the same amount, which grows with the lean: at size 1.5 and
    // -31.7° it is about 2.5 pixels.
    EXPECT_NEAR(quad.world[13], 200.0f + ray.y + size * 0.2f * std::fabs(16.0f * std::sin(theta)), 1e-3f);
  }
}

TEST_F(SunlightControlTest, ARayBasedLevelWithTheApexLeansFullyToItsSideInsteadOfDividingByZero) {
  // The apex of 30° to 60° lies at y 1971; a ray's top drawn from [1971, 1971.001 - 0.001] is exactly there.
  std::string element = SunElement(1, 1);
  element.replace(element.find("minY=\"100.0\""), std::string("minY=\"100.0\"").size(), "minY=\"1971.0\"");
  element.replace(element.find("maxY=\"300.0\""), std::string("maxY=\"300.0\"").size(), "maxY=\"1971.001\"");
  // The upgraded depth has to move as well, since 400 would now lie above the rays' top and end
  // the process during the build.
  element.replace(element.find("maxY=\"400.0\""), std::string("maxY=\"400.0\"").size(), "maxY=\"2071.0\"");
  PermanentStorage::SetLocalString("Sun", "Bought");
  SunlightControl& sun = Build<SunlightControl>(element);
  sun.Update(0.6f);
  ASSERT_EQ(sun.GetRays().size(), 1u);
  // Without this exact equality the division by zero would not arise and the checks below would
  // prove nothing.
  ASSERT_EQ(sun.GetRays().front().y, static_cast<float>(sun.GetApexY()));
  // The game runs with division by zero trapped.
  std::vector<LightQuad> quads;
  {
    // The traps cover the drawing alone and end with the block. The quads are declared outside it
    // so that they can be examined afterwards.
    FloatTraps traps;
    quads = Drawn();
  }
  ASSERT_EQ(quads.size(), 2u);
  for (const LightQuad& quad : quads) {
    for (float value : quad.world) {
      EXPECT_TRUE(std::isfinite(value));
    }
  }
  // Every ray base lies right of the apex: the ray turns by 180° - 90°.
  const float degrees = std::atan2(quads[1].world[1], quads[1].world[0]) * 180.0f / static_cast<float>(M_PI);
  EXPECT_NEAR(std::remainder(degrees - 90.0f, 360.0f), 0.0f, 1e-2f);
}

TEST_F(SunlightControlTest, ASunlightOfNoRaysDrawsNothing) {
  PermanentStorage::SetLocalString("Sun", "Bought");
  // A count of 0 is accepted, and it holds for the ray otherwise made during the building too.
  SunlightControl& sun = Sun(0, 0);
  for (int step = 0; step < 5; ++step) {
    sun.Update(0.1f);
  }
  EXPECT_TRUE(sun.GetRays().empty());
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(SunlightControlTest, APlayerChangeTakesTheNewStateAndAStoredStateOutsideTheThreeEndsTheProcess) {
  PermanentStorage::SetLocalString("Sun", "Upgraded");
  SunlightControl& sun = Sun();
  EXPECT_EQ(sun.GetRayLimit(), 6);
  PermanentStorage::CreatePlayer("Other");
  PermanentStorage::SetActivePlayer("Other");
  // The new player has no "Sun" value, which counts as not bought. The ray made for the first
  // player stays in the list, but it is neither aged nor drawn.
  EXPECT_FALSE(sun.IsBought());
  EXPECT_EQ(sun.GetRays().size(), 1u);
  sun.Update(0.1f);
  EXPECT_EQ(sun.GetRays().front().time, 0.0f);
  EXPECT_TRUE(Drawn().empty());
  PermanentStorage::SetLocalString("Sun", "Sold");
  EXPECT_EXIT(
      {
        PermanentStorage::SetActivePlayer("Tester");
        PermanentStorage::SetActivePlayer("Other");
      },
      ::testing::ExitedWithCode(1),
      "Error: The value \"Sun\" is \"Sold\": it must be \"None\", \"Bought\" or \"Upgraded\"");
}

}  // namespace
