// Fish wishes: the cloud's colour and icon from the buy hint, its refusals, timings, puff places, the step cap and the tank's flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FishFixture.h"
#include "FishPlaces.h"
#include "app/DeviceVertex.h"
#include "game/aquarium/FishWish.h"
#include "support/FailureCapture.h"
#include "support/RecordingReceiver.h"

namespace {

using fishtest::FishElement;
using testsupport::RecordingReceiver;

class FishWishTest : public fishtest::FishTest {
 protected:
  // The cloud and the server are gone by TearDown.
  ~FishWishTest() noexcept override {}

  void SetUp() override {
    AnswerHint("beauty goldfish_shadow");
    FishTest::SetUp();
    PermanentStorage::SetLocalBool("FishWishVisible", false);
  }

  // The buy-hint server as the fish sees it: one fixed answer to the only query it serves.
  void AnswerHint(const std::string& answer) { _server.answers = {{"get hint icon", answer}}; }

  FishControl& WishingFish(const std::string& element = FishElement()) {
    _fish.clear();
    DropTank();
    LoadTank("gameMode=\"true\" buyHintServer=\"Hints\"");
    FishControl& fish = MakeFish(element);
    return fish;
  }

  static Texture* TextureOf(const std::string& id) {
    return Core::resourceManager.GetTexture(id).GetPointer().operator->();
  }

  // A cloud of the kind with the goldfish's shadow as its icon, kept to the end of the test.
  FishWishes& NewWishes(const std::string& kind, float countdown) {
    _wishes = ObjectSmartPointer<FishWishes>(
        new FishWishes(Core::resourceManager.GetTexture("goldfish_shadow").GetPointer(), kind, countdown));
    return *_wishes.operator->();
  }
  void TearDown() override {
    _wishes = ObjectSmartPointer<FishWishes>();
    FishTest::TearDown();
  }

  // The centres of the drawn quads, in drawing order, through the recorded world matrices.
  std::vector<FPoint> DrawnCentres(FishWishes& wishes, float scale, float fromLeft) {
    Render::device.LoadIdentity();
    _log->Clear();
    wishes.Draw(scale, fromLeft);
    std::vector<FPoint> centres;
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    for (const platform::D3DCall& call : _log->calls) {
      if ((call.name == "SetTransform" || call.name == "MultiplyTransform") && call.args.at(0) == D3DTS_WORLD) {
        D3DXMATRIX m;
        for (int i = 0; i < 16; ++i) {
          m.m[i / 4][i % 4] = call.values.at(i);
        }
        world = call.name == "SetTransform" ? m : m * world;
      } else if (call.name == "DrawPrimitiveUP") {
        std::vector<DeviceVertex> v = call.VerticesAs<DeviceVertex>();
        float x = 0.0f;
        float y = 0.0f;
        for (const DeviceVertex& vertex : v) {
          x += vertex.x / static_cast<float>(v.size());
          y += vertex.y / static_cast<float>(v.size());
        }
        centres.push_back(FPoint(x * world._11 + y * world._21 + world._41, x * world._12 + y * world._22 + world._42));
      }
    }
    return centres;
  }

  ObjectSmartPointer<FishWishes> _wishes;
  std::unique_ptr<RecordingReceiver> _hints = std::make_unique<RecordingReceiver>("Hints");
  RecordingReceiver& _server = *_hints;
};

TEST_F(FishWishTest, ABeautyAnswerMakesAGreenCloudWhoseLastPuffShowsTheIcon) {
  FishControl& fish = WishingFish();
  ASSERT_TRUE(fish.ShowWish());
  ASSERT_TRUE(fish.GetWishes() != NULL);
  std::vector<Texture*> textures;
  for (const WishCloudPart& puff : fish.GetWishes()->GetPuffs()) {
    textures.push_back(puff.GetTexture().operator->());
  }
  EXPECT_EQ(textures, (std::vector<Texture*>{TextureOf("cloud_green_2"), TextureOf("cloud_green_1"),
                                                                     TextureOf("cloud_green"), TextureOf("goldfish_shadow")}));
  for (const auto& row : {std::make_pair("fish ", "cloud_red"), std::make_pair("comfort ", "cloud_purple")}) {
    AnswerHint(std::string(row.first) + "goldfish_shadow");
    ASSERT_TRUE(fish.ShowWish());
    EXPECT_EQ(fish.GetWishes()->GetPuffs().begin()->GetTexture().operator->(), TextureOf(std::string(row.second) + "_2"));
  }
  AnswerHint("shell goldfish_shadow");
  EXPECT_EXIT(fish.ShowWish(), ::testing::ExitedWithCode(1), "false");
}

TEST_F(FishWishTest, NoAnswerAPermanentSchoolFishOrASoldFishShowsNothing) {
  AnswerHint("");
  EXPECT_FALSE(WishingFish().ShowWish());
  _fish.clear();
  AnswerHint("fish goldfish_shadow");
  EXPECT_FALSE(WishingFish(FishElement("goldfish", false, false, "1.0")).ShowWish());
  _fish.clear();
  FishControl& sold = WishingFish();
  sold.MarkSold();
  EXPECT_FALSE(sold.ShowWish());
  EXPECT_TRUE(sold.GetWishes() == NULL);
}

TEST_F(FishWishTest, TheCloudShowsFourSecondsOrTenInTheTutorialThenVanishesInHalfASecond) {
  for (bool tutorial : {false, true}) {
    PermanentStorage::SetLocalBool("Want tutorial", tutorial);
    _fish.clear();
    FishControl& fish = WishingFish();
    ASSERT_TRUE(fish.ShowWish());
    PermanentStorage::SetLocalBool("FishWishVisible", true);
    // The steps' float sum reaches the countdown within one step of its exact count.
    const int showSteps = tutorial ? 100 : 40;
    for (int i = 0; i < showSteps - 1; ++i) {
      fish.Update(0.1f);
    }
    EXPECT_FALSE(fish.GetWishes()->IsVanishing()) << tutorial;
    fish.Update(0.1f);
    if (!fish.GetWishes()->IsVanishing()) {
      fish.Update(0.1f);
    }
    EXPECT_TRUE(fish.GetWishes()->IsVanishing()) << tutorial;
    for (int i = 0; i < 4; ++i) {
      fish.Update(0.1f);
    }
    ASSERT_TRUE(fish.GetWishes() != NULL) << tutorial;
    EXPECT_TRUE(PermanentStorage::GetLocalBool("FishWishVisible"));
    fish.Update(0.2f);
    EXPECT_TRUE(fish.GetWishes() == NULL) << tutorial;
    EXPECT_FALSE(PermanentStorage::GetLocalBool("FishWishVisible")) << tutorial;
  }
}

TEST_F(FishWishTest, PuffsAppearOneAfterAnotherAndVanishSmallestFirst) {
  FishWishes& wishes = NewWishes("Fish", 1.0f);
  // Seconds after the wish at which each puff starts to appear: 0, 0.15, 0.25, 0.25.
  const float appear[] = {0.0f, 0.15f, 0.25f, 0.25f};
  for (int step = 1; step <= 3; ++step) {
    wishes.Update(0.1f);
    int i = 0;
    for (const WishCloudPart& puff : wishes.GetPuffs()) {
      const bool due = appear[i] <= step * 0.1f;
      EXPECT_EQ(puff.GetFlare().IsFlaring() || puff.GetFlare()._flareEnded, due) << i << " at step " << step;
      ++i;
    }
  }
  for (int step = 0; step < 8; ++step) {
    wishes.Update(0.1f);
  }
  ASSERT_TRUE(wishes.IsVanishing());
  EXPECT_EQ(wishes.GetPuffCount(), 4u);
  // Vanishing began at 1.1 s with delays 0, 0.1, 0.2, 0.2 and lasts 0.3 s each.
  const size_t left[] = {4, 3, 2, 0};
  for (size_t expected : left) {
    wishes.Update(0.1f);
    EXPECT_EQ(wishes.GetPuffCount(), expected);
  }
}

TEST_F(FishWishTest, AStepOfHalfASecondCountsAsATenth) {
  FishWishes& wishes = NewWishes("Comfort", 4.0f);
  wishes.Update(0.5f);
  EXPECT_FLOAT_EQ(wishes.GetCountdown(), 3.9f);
  int i = 0;
  for (const WishCloudPart& puff : wishes.GetPuffs()) {
    // Only the small puff, due at once, has run: a tenth of its 0.3 s.
    EXPECT_EQ(puff.GetFlare().IsFlaring(), i == 0) << i;
    ++i;
  }
  EXPECT_FLOAT_EQ(wishes.GetPuffs().begin()->GetFlare().GetFlareProgress(), 0.1f / 0.3f);
}

TEST_F(FishWishTest, TheCloudLiesLeftOrRightOfTheHeadScaledByDepthAndBlendsDuringATurn) {
  FishWishes& wishes = NewWishes("WaterPlant", 4.0f);
  for (int step = 0; step < 10; ++step) {
    wishes.Update(0.1f);
  }
  wishes.SetPosition(FPoint(300.0f, 200.0f));
  struct Case {
    float scale, side;
    FPoint middle, big;  // offsets of the middle puff and the big cloud from the head, before scaling
  };
  const Case cases[] = {
      {1.0f, 0.0f, FPoint(-11.0f, 6.0f), FPoint(-40.0f, 42.0f)},
      {1.0f, 1.0f, FPoint(6.0f, 11.0f), FPoint(-10.0f, 55.0f)},
      {0.6f, 0.0f, FPoint(-11.0f, 6.0f), FPoint(-40.0f, 42.0f)},
      {1.0f, 0.5f, FPoint(-2.5f, 8.5f), FPoint(-25.0f, 48.5f)},
  };
  for (const Case& c : cases) {
    std::vector<FPoint> centres = DrawnCentres(wishes, c.scale, c.side);
    ASSERT_EQ(centres.size(), 4u);
    // The sway drifts each puff by at most 2.5 pixels (scaled).
    const float sway = 2.6f * c.scale;
    EXPECT_NEAR(centres[0]._x, 300.0f, sway);
    EXPECT_NEAR(centres[0]._y, 200.0f, sway);
    EXPECT_NEAR(centres[1]._x, 300.0f + c.middle._x * c.scale, sway) << c.side;
    EXPECT_NEAR(centres[1]._y, 200.0f + c.middle._y * c.scale, sway) << c.side;
    for (size_t i : {2u, 3u}) {
      EXPECT_NEAR(centres[i]._x, 300.0f + c.big._x * c.scale, sway) << c.side << " " << i;
      EXPECT_NEAR(centres[i]._y, 200.0f + c.big._y * c.scale, sway) << c.side << " " << i;
    }
    // The icon drifts with the big cloud.
    EXPECT_NEAR(centres[3]._x, centres[2]._x, 0.01f);
  }
  EXPECT_TRUE(testsupport::CaptureFailure([&wishes] { wishes.Draw(1.0f, 1.5f); }).failed);
}

TEST_F(FishWishTest, AWishCloudStopsBursts) {
  // A long leg: without the cloud the first burst, due at once, would bring the speed to 115 in half a second.
  FishControl& fish = WishingFish(fishtest::SavedFish(1, {700.0f, 300.0f, 150}, {-5000.0f, 300.0f, 150},
                                                      {750.0f, 300.0f, 150}));
  ASSERT_TRUE(fish.ShowWish());
  for (int i = 0; i < 5; ++i) {
    fish.Update(0.1f);
  }
  EXPECT_LE(fish.GetSpeed(), 40.0f);
}

TEST_F(FishWishTest, AFishThatGoesWithItsCloudShowingLetsTheTankChooseTheNextWish) {
  FishControl& fish = WishingFish();
  PermanentStorage::SetLocalBool("FishWishVisible", fish.ShowWish());
  fish.MarkSold();
  fish.Update(0.1f);
  ASSERT_TRUE(fish.GetWishes() != NULL) << "selling does not remove the cloud";
  EXPECT_TRUE(PermanentStorage::GetLocalBool("FishWishVisible"));
  _fish.clear();
  EXPECT_FALSE(PermanentStorage::GetLocalBool("FishWishVisible"));
}

}  // namespace
