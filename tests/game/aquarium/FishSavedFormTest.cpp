// FishControl's saved element: the writing order and float texts, what a restore makes of it, and what is never saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FishPlaces.h"
#include "core/Float.h"
#include "core/Math.h"
#include "gui/TemplateLib.h"
#include "support/FailureCapture.h"

namespace {

using fishtest::F;
using fishtest::FishTest;
using fishtest::PointElement;
using testsupport::CaptureFailure;

std::string Flare(const std::string& name, float life, bool once, float before) {
  return "<" + name + " flareLife=\"" + F(life) + "\" flareOnce=\"" + (once ? "true" : "false") +
         "\" minFlarePause=\"" + F(0.5f) + "\" maxFlarePause=\"" + F(2.0f) + "\" beforeFirstFlare=\"" + F(before) +
         "\"/>";
}

// A saved fish written in the order of the saved element, with every float in its exact text.
std::string SavedFish(bool hippocampus, const std::string& stateAttributes, const std::string& stateChildren,
                      int destZ = 120, int oldZ = 120, float minSpeed = 40.0f, float destY = 300.0f) {
  const std::string pictures = hippocampus ? "hippocampus" : "goldfish";
  return "<FishControl><position x=\"12\" y=\"-3\"/>"
         "<animations side=\"" +
         pictures + "_side\" front=\"" + pictures + "_front\" back=\"" + pictures + "_back\" shadow=\"" + pictures +
         "_shadow\"" + (hippocampus ? " jump=\"hippocampus_jump\"" : "") + "/>" + "<fishInfo templateId=\"" + pictures +
         "\" acceleration=\"" + F(150.0f) + "\" accTime=\"" + F(0.75f) + "\" maxAngle=\"" + F(0.25f) +
         "\" minPause=\"" + F(2.0f) + "\" maxPause=\"" + F(5.0f) + "\" minSpeed=\"" + F(minSpeed) +
         "\" minAction=\"10\" hippocampus=\"" + (hippocampus ? "true" : "false") + "\" study=\"true\" school=\"" +
         F(0.5f) + "\" race=\"" + F(0.3f) + "\" curiosity=\"" + F(0.3f) + "\"/>" + "<state isObject=\"false\" " +
         stateAttributes + ">" + stateChildren + PointElement("position", 321.5f, 250.25f, 120) +
         PointElement("currentDest", 600.0f, destY, destZ) + PointElement("oldDest", 150.0f, 200.0f, oldZ) +
         "</state></FishControl>";
}

const std::string TAIL = " angle=\"" + F(0.125f) + "\" turnTime=\"" + F(0.5f) + "\" nFrame=\"3\"";

TEST_F(FishTest, ASavedFishIsWrittenBackInTheSameOrderWithTheSameFloatTexts) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    std::string element;
  };
  const Case cases[] = {
      {"a courting fish dancing at its point",
       SavedFish(false,
                 "stateId=\"8\" studyStartSpeed=\"" + F(80.0f) + "\" studyStartDist=\"" + F(240.5f) +
                     "\" waiting=\"true\" studyX=\"" + F(310.0f) + "\" studyY=\"" + F(260.0f) + "\" studyAngle=\"" +
                     F(-0.0625f) + "\" hippocampusJump=\"false\"" + TAIL,
                 Flare("studyAction", 15.0f, true, -2.5f))},
      {"a courting fish still on its way",
       SavedFish(false,
                 "stateId=\"8\" studyStartSpeed=\"" + F(80.0f) + "\" studyStartDist=\"" + F(240.5f) +
                     "\" waiting=\"false\" hippocampusJump=\"false\"" + TAIL,
                 "")},
      {"a jumping hippocampus that turns",
       SavedFish(true, "stateId=\"2\" hippocampusJump=\"true\" hippoSpeed=\"" + F(22.5f) + "\"" + TAIL,
                 Flare("jumpAction", 0.75f, false, -0.25f))},
      {"a swimming school fish", SavedFish(false, "stateId=\"5\" hippocampusJump=\"false\"" + TAIL, "")},
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(c.element);
    // Construction ends with a step of 0 s, which puts the fish on its leg (its height, and its place in
    // a dance) and picks its frame: those values are the fish's own, everything else is written back as read.
    ObjectSmartPointer<XmlElement> expected = testsupport::ParseElement(c.element);
    expected->MarkAllVisited();
    WeakObjectSmartPointer<XmlElement> state = expected->GetFirstChildElement("state");
    state->SetFloatAttribute("angle", fish.GetAngle());
    state->SetIntAttribute("nFrame", fish.GetFrame());
    state->GetFirstChildElement("position")->SetFloatAttribute("x", fish.GetPos().x);
    state->GetFirstChildElement("position")->SetFloatAttribute("y", fish.GetPos().y);
    EXPECT_EQ(Text(expected), Text(Saved(fish))) << c.name;
  }
}

TEST_F(FishTest, ARestoredCourtingFishHasNoAttractionPointAndStartsNoLoveEffect) {
  LoadTank();
  std::string element =
      SavedFish(false,
                "stateId=\"8\" studyStartSpeed=\"" + F(80.0f) + "\" studyStartDist=\"" + F(240.5f) +
                    "\" waiting=\"true\" studyX=\"" + F(310.0f) + "\" studyY=\"" + F(260.0f) + "\" studyAngle=\"" +
                    F(0.0f) + "\" hippocampusJump=\"false\"" + TAIL,
                Flare("studyAction", 15.0f, true, 0.0f));
  element.replace(element.find("isObject=\"false\""), 16, "isObject=\"true\"");
  FishControl& fish = MakeFish(element);
  EXPECT_TRUE(fish.HasState(FishStates::STUDYING));
  EXPECT_FALSE(fish.IsObject());
  EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
  EXPECT_EQ("false", Saved(fish)->GetFirstChildElement("state")->GetStringAttribute("isObject"));
}

TEST_F(FishTest, ARestoredTurningFishTurnsAwayUnlessItComesNearerAndTakesItsTurnTimeFromItsCruisingSpeed) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    int destZ, oldZ;
    float minSpeed;
    const char* animation;
    float duration;
  };
  const Case cases[] = {
      {"level stays", 120, 120, 40.0f, "back", 2.0f},
      {"going back", 100, 140, 40.0f, "back", 2.0f},
      {"coming nearer, fast", 200, 120, 150.0f, "front", 0.7f},
      {"fast and far", 0, 120, 150.0f, "back", 2.1f / 3.0f / 0.8f},
      // Half a second of a quarter-second turn has passed: the construction's step ends it.
      {"coming nearer, very fast", 200, 120, 500.0f, "side", 0.25f},
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(
        SavedFish(false, "stateId=\"2\" hippocampusJump=\"false\"" + TAIL, "", c.destZ, c.oldZ, c.minSpeed));
    EXPECT_EQ(c.animation, fish.GetAnimationName()) << c.name;
    EXPECT_NEAR(c.duration, fish.GetTurnDuration(), 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(c.minSpeed, fish.GetSpeed()) << c.name;
    // The turn animation plays once over the turn; 0.5 s of it have passed.
    const std::string turn = std::string("goldfish_") + c.animation;
    const int frames = Core::resourceManager.GetAnimation(turn)->size();
    const int frame = c.duration > 0.5f ? Math::round(static_cast<float>(frames - 1) / c.duration * 0.5f) : 0;
    EXPECT_EQ(frame, fish.GetFrame()) << c.name;
    EXPECT_EQ(c.duration > 0.5f, fish.HasState(FishStates::TURNING)) << c.name;
  }
}

TEST_F(FishTest, ABoughtFishDivesInAndIsSavedLandedSwimmingAtAngleZero) {
  StoreLayout(tanktest::ItemElement("near", "other", 400.0f, 300.0f, 0.5f));
  LoadTank();
  TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(fishtest::FishElement()));
  Send("add goldfish");
  FishControl& fish = Item<FishControl>(1);
  EXPECT_EQ(FishStates::SWIMMING | FishStates::ENTERING, fish.GetState());
  EXPECT_FLOAT_EQ(50.0f, fish.GetSpeed());
  EXPECT_EQ("side", fish.GetAnimationName());
  // The newcomer greets the fish near where it enters.
  EXPECT_NE(std::find(tanktest::Journal().begin(), tanktest::Journal().end(), "near show harts"),
            tanktest::Journal().end());
  ObjectSmartPointer<XmlElement> saved = Saved(fish);
  WeakObjectSmartPointer<XmlElement> state = saved->GetFirstChildElement("state");
  EXPECT_EQ("1", state->GetStringAttribute("stateId"));
  EXPECT_EQ(F(0.0f), state->GetStringAttribute("angle"));
  EXPECT_FALSE(fish.HasState(FishStates::ENTERING));
  EXPECT_EQ("goldfish", saved->GetFirstChildElement("fishInfo")->GetStringAttribute("templateId"));
  DropTank();
  TemplateLib::RemoveTemplate("goldfish");
}

TEST_F(FishTest, ADivingFishWhoseTrailHasAlreadyFinishedIsSavedLandedAllTheSame) {
  LoadTank();
  FishControl& fish = MakeFish(fishtest::FishElement());
  ASSERT_TRUE(fish.HasState(FishStates::ENTERING));
  // The test's trail has no particle system: it finishes at once, and the observer deletes it.
  Core::effectObserver.Update(0.1f);
  Core::effectObserver.Update(0.1f);
  EXPECT_EQ("1", Saved(fish)->GetFirstChildElement("state")->GetStringAttribute("stateId"));
}

TEST_F(FishTest, AFishInADecorativeTankSwimsAtOnceFromTwentyPixelsBehindItsStart) {
  LoadTank("gameMode=\"true\"");
  tanktest::Journal().clear();
  FishControl& fish = MakeFish(fishtest::FishElement());
  EXPECT_EQ(FishStates::SWIMMING, fish.GetState());
  EXPECT_TRUE(tanktest::Journal().empty());
  const FishPoint& pos = fish.GetPos();
  const FishPoint& dest = fish.GetCurrentDest();
  EXPECT_EQ(pos.z, dest.z);
  EXPECT_EQ(pos.x, fish.GetOldDest().x);
  EXPECT_GE(std::abs(dest.x - pos.x), 200.0f - 20.0f);
  EXPECT_FLOAT_EQ(0.0f, fish.GetAngle());
}

TEST_F(FishTest, ASoldFishAndItsFollowersLeaveTheLayoutAndNoLongerMatchTheirKind) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(fishtest::FishElement("zebra", false, false, "1.0"));
  fish.MarkSold();
  EXPECT_TRUE(Saved(fish) == NULL);
  EXPECT_EQ("zebraSold", fish.GetKindName());
  for (const ObjectSmartPointer<FishControl>& follower : fish.GetFollowers()) {
    EXPECT_TRUE(follower->HasState(FishStates::SOLD));
    EXPECT_EQ("zebraSold", follower->GetKindName());
  }
}

TEST_F(FishTest, TheBasketOperationsAndBrokenPlacesFailTheirChecks) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(fishtest::FishElement());
  EXPECT_EQ("Assertion failed: false", CaptureFailure([&] { fish.OnSold(); }).Head());
  EXPECT_EQ("Assertion failed: false", CaptureFailure([&] { fish.OnSellCancelled(); }).Head());
  struct Case {
    const char* name;
    bool inTank;
    std::string element;
    const char* head;
  };
  const Case cases[] = {
      {"outside any tank", false, fishtest::FishElement(), "Assertion failed: parent != NULL"},
      {"a destination below the floor", true,
       SavedFish(false, "stateId=\"1\" hippocampusJump=\"false\"" + TAIL, "", 120, 120, 40.0f, 99.5f),
       "Assertion failed: _currentDest.y >= GetZOrder()->GetMinY(true)"},
  };
  for (const Case& c : cases) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(c.element);
    ObjectSmartPointer<Control> built;
    testsupport::ReportedFailure failure = CaptureFailure([&] {
      built = ControlFactory::CreateControl(
          c.inTank ? WeakObjectSmartPointer<Control>(&Tank()) : WeakObjectSmartPointer<Control>(), xe);
    });
    xe->MarkAllVisited();
    EXPECT_EQ(c.head, failure.Head()) << c.name;
  }
}

}  // namespace
