// FishControl: construction from templates and saved elements, the saved element, the projection and the depth levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FishPlaces.h"
#include "core/Float.h"
#include "core/Random.h"
#include "support/FailureCapture.h"

namespace {

using fishtest::F;
using fishtest::FishElement;
using fishtest::FishTest;
using fishtest::PointElement;
using testsupport::CaptureFailure;

// A saved "state" of the given word with its three places; extra attributes and children as given.
std::string State(int stateId, float x, float y, int z, int destZ, const std::string& attributes = "",
                  const std::string& children = "", int oldZ = -1) {
  // A negative oldZ, the default, puts the old destination on the same depth level as the
  // position. The two destinations have fixed x and y, so a caller chooses only their depths; the
  // angle, turn time and frame are fixed as well.
  return "<state isObject=\"false\" stateId=\"" + std::to_string(stateId) + "\" " + attributes +
         " hippocampusJump=\"false\" angle=\"" + F(0.125f) + "\" turnTime=\"" + F(0.5f) + "\" nFrame=\"3\">" +
         children + PointElement("position", x, y, z) + PointElement("currentDest", 500.0f, 300.0f, destZ) +
         PointElement("oldDest", 100.0f, 250.0f, oldZ < 0 ? z : oldZ) + "</state>";
}

// Three kinds of element go through the same construction: the jump animation may be absent from
// an ordinary fish, while a hippocampus without one must report a failure. For the fish that were
// built, the saved element is then compared with the one they came from.
TEST_F(FishTest, TheJumpAnimationIsRequiredOnlyForAHippocampusAndSavedOnlyForIt) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    bool hippocampus;
    bool jump;
    bool fails;
  };
  const Case cases[] = {
      {"an ordinary fish without jump", false, false, false},
      {"a hippocampus with jump", true, true, false},
      {"a hippocampus without jump", true, false, true},
  };
  for (const Case& c : cases) {
    FishControl* fish = nullptr;
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(FishElement("kind", c.hippocampus, c.jump));
    // The pointer is set only after CreateControl has returned, so it stays null when construction
    // fails. The new fish goes into _fish, which keeps it alive for the checks after the capture.
    testsupport::ReportedFailure failure = CaptureFailure([&] {
      _fish.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(&Tank()), xe));
      fish = _fish.back().DynamicCast<FishControl>()._object;
    });
    // A construction cut short leaves the element partly read.
    xe->MarkAllVisited();
    EXPECT_EQ(c.fails, failure.failed) << c.name << ": " << failure.message;
    // A failed construction leaves no fish to question or save, so its case ends with the check of
    // the failure.
    if (c.fails) {
      continue;
    }
    ASSERT_NE(nullptr, fish);
    EXPECT_EQ(c.hippocampus, fish->IsHippocampus()) << c.name;
    ObjectSmartPointer<XmlElement> saved = Saved(*fish);
    EXPECT_EQ(c.jump, saved->GetFirstChildElement("animations")->HasAttribute("jump")) << c.name;
  }
}

// The element carries a jump animation although its fish is no hippocampus. Ignoring it is not
// enough: construction must also mark it as read, or IsAllVisited would be false for a harmless
// leftover.
TEST_F(FishTest, AnOrdinaryFishIgnoresAJumpAnimationAndMarksItsWholeElementRead) {
  LoadTank("gameMode=\"true\"");
  ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(FishElement("kind", false, true));
  ObjectSmartPointer<Control> fish = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(&Tank()), xe);
  EXPECT_FALSE(fish.DynamicCast<FishControl>()->IsHippocampus());
  EXPECT_TRUE(xe->IsAllVisited());
}

// What a fish's element may hold is read, or marked when its state leaves it unused; an unknown part is
// left unread, for the check of the whole element (the tank's layout, a template) to name.
TEST_F(FishTest, AFishLeavesOnlyTheUnknownPartsOfItsElementUnread) {
  LoadTank("gameMode=\"true\"");
  const std::string flare = "flareLife=\"1.0\" flareOnce=\"false\" minFlarePause=\"0.0\" maxFlarePause=\"0.0\" "
                            "beforeFirstFlare=\"0.0\"";
  // These attributes belong to states other than the plain swimming of state 1. They are passed
  // with both action children in one case, which shows that a swimmer marks all of them and not
  // just the ones it uses.
  const std::string unusedParts = "studyStartSpeed=\"" + F(40.0f) + "\" studyStartDist=\"" + F(10.0f) +
                                  "\" waiting=\"true\" studyX=\"" + F(1.0f) + "\" studyY=\"" + F(200.0f) +
                                  "\" studyAngle=\"" + F(0.0f) + "\" hippoSpeed=\"" + F(1.0f) + "\"";
  struct Case {
    const char* name;
    std::string element;
    bool allRead;
  };
  const Case cases[] = {
      {"a template", FishElement(), true},
      {"a saved swimmer with a courting and jumping fish's parts",
       FishElement("goldfish", false, false, "0.5",
                   State(1, 300.0f, 250.0f, 120, 120, unusedParts,
                         "<studyAction " + flare + "/><jumpAction " + flare + "/>")),
       true},
      {"an unknown attribute of the state",
       FishElement("goldfish", false, false, "0.5", State(1, 300.0f, 250.0f, 120, 120, "mood=\"calm\"")), false},
      {"an unknown attribute of the fish's information",
       tanktest::Replaced(FishElement(), "race=", "fins=\"2\" race="), false},
      {"an unknown child", tanktest::Replaced(FishElement(), "</FishControl>", "<fins/></FishControl>"), false},
  };
  for (const Case& c : cases) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(c.element);
    _fish.push_back(ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(&Tank()), xe));
    EXPECT_EQ(xe->IsAllVisited(), c.allRead) << c.name;
    // The cases with an unknown part end with something unread on purpose, so the rest is marked
    // by hand once the result has been checked.
    xe->MarkAllVisited();
  }
}

// The tank counts the bursts of hearts its fish show: a comfort past its budget starts no more.
TEST_F(FishTest, AComfortStartsNoBurstOfHeartsOnAFishPastTheTanksBudget) {
  // The two fish rest ten units apart, at x = 400 and 410, so that a comfort at (400, 300) has
  // both of them close by.
  StoreLayout(fishtest::SavedFish(1, {400.0f, 300.0f, 120}, {600.0f, 300.0f, 120}, {200.0f, 300.0f, 120}) +
              fishtest::SavedFish(1, {410.0f, 300.0f, 130}, {600.0f, 300.0f, 130}, {200.0f, 300.0f, 130}));
  LoadTank();
  FishControl& first = Item<FishControl>(0);
  FishControl& second = Item<FishControl>(1);
  // Counting from 1 sends one message fewer than the budget, which leaves room for exactly one
  // more burst.
  for (int told = 1; told < ZOrderControl::HEART_BURST_BUDGET; ++told) {
    first.AcceptTankMessage("show harts");
  }
  ASSERT_EQ(Tank().CountHeartBursts(), ZOrderControl::HEART_BURST_BUDGET - 1);
  Send("comfort 400,300");
  EXPECT_EQ(Tank().CountHeartBursts(), ZOrderControl::HEART_BURST_BUDGET);
  // The effects of both fish are added up because the test does not settle which of them gets the
  // last burst. The sum also shows that the tank's count agrees with the bursts the fish really
  // hold.
  EXPECT_EQ(first.GetHeartEffects().GetEffects().size() + second.GetHeartEffects().GetEffects().size(),
            static_cast<size_t>(ZOrderControl::HEART_BURST_BUDGET));
}

// The limit is inclusive: a weight of 1.0 makes a leader with three followers, and 0.999 makes a
// single fish.
TEST_F(FishTest, ASchoolWeightOfExactlyOneLeadsThreeUnsavedFollowersAndJustBelowItNone) {
  LoadTank("gameMode=\"true\"");
  FishControl& leader = MakeFish(FishElement("zebra", false, false, "1.0"));
  ASSERT_EQ(3u, leader.GetFollowers().size());
  for (const ObjectSmartPointer<FishControl>& follower : leader.GetFollowers()) {
    // A follower is in the schooling state and has no followers of its own, so a school is one
    // level deep. Its parent is the leader, yet its depth order is still the tank's.
    EXPECT_TRUE(follower->HasState(FishStates::SCHOOLING));
    EXPECT_TRUE(follower->GetFollowers().empty());
    EXPECT_EQ(&leader, follower->GetParent()._object);
    EXPECT_EQ(&Tank(), follower->GetZOrder()._object);
  }
  EXPECT_FALSE(leader.HasState(FishStates::SCHOOLING));
  FishControl& single = MakeFish(FishElement("zebra", false, false, "0.999"));
  EXPECT_TRUE(single.GetFollowers().empty());
  EXPECT_FALSE(single.HasState(FishStates::SCHOOLING));
}

TEST_F(FishTest, AStoredSchoolFishIsSavedOnceAndRebuiltWithItsFollowers) {
  StoreLayout(FishElement("zebra", false, false, "1.0"));
  LoadTank();
  // Followers hang on their leader and not on the tank, so a school of four counts as one child
  // here.
  ASSERT_EQ(1u, Tank().GetChildren().size());
  EXPECT_EQ(3u, Item<FishControl>(0).GetFollowers().size());
  DropTank();
  WeakObjectSmartPointer<XmlElement> layout = PermanentStorage::GetLocalXml(tanktest::TANK);
  int fish = 0;
  // The stored layout is walked after the tank is gone. Had the followers been saved too, they
  // would appear as further FishControl elements and each load would enlarge the school.
  for (WeakObjectSmartPointer<XmlElement> child = layout->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    EXPECT_EQ("FishControl", child->GetName());
    ++fish;
  }
  EXPECT_EQ(1, fish);
  LoadTank();
  ASSERT_EQ(1u, Tank().GetChildren().size());
  EXPECT_EQ(3u, Item<FishControl>(0).GetFollowers().size());
}

TEST_F(FishTest, TheProjectedRowIsTheHeightAtTheFrontAndTwoHundredHigherAtTheBackOnTheFloor) {
  LoadTank("gameMode=\"true\"");
  // The test tank's band runs from 100 to 500.
  FishControl& front = MakeFish(FishElement("kind", false, false, "0.5", State(1, 300.0f, 260.0f, 200, 200)));
  // Depth is the level divided by 200: level 200 gives 1 at the front, level 0 gives 0 at the
  // back.
  EXPECT_FLOAT_EQ(1.0f, front.GetDepth());
  EXPECT_FLOAT_EQ(front.GetPos().y, front.GetY());
  FishControl& back = MakeFish(FishElement("kind", false, false, "0.5", State(1, 300.0f, 100.0f, 0, 0)));
  EXPECT_FLOAT_EQ(0.0f, back.GetDepth());
  // At the back the bottom of the band, 100, is raised by the full 200 to 300.
  EXPECT_FLOAT_EQ(300.0f, back.ProjectY(100.0f, 0.0f));
  // Every depth draws the top of the band at the top; the middle depth squeezes the band by 100.
  EXPECT_FLOAT_EQ(500.0f, back.ProjectY(500.0f, 0.0f));
  EXPECT_FLOAT_EQ(500.0f, back.ProjectY(500.0f, 0.5f));
  // The band of 400 is squeezed into 300 at half depth, with its bottom at 100 + 100 = 200. Height
  // 300 lies 200 above the band's bottom, so it is drawn at 200 + 200 × 300 / 400 = 350.
  EXPECT_FLOAT_EQ(100.0f + 100.0f + 200.0f * 300.0f / 400.0f, back.ProjectY(300.0f, 0.5f));
  // GetX centres the frame on the fish; the sizes are the frame's.
  EXPECT_FLOAT_EQ(64.0f, back.GetWidth());
  EXPECT_FLOAT_EQ(40.0f, back.GetHeight());
  EXPECT_FLOAT_EQ(300.0f - 32.0f, back.GetX());
}

TEST_F(FishTest, TwoHundredAndOneFishFillEveryDepthLevelAndTheNextTakesLevelZero) {
  _folder.Write("screen.xml",
                "<ControlContainer><ZOrderControl minZ=\"1.0\" minY=\"100\" maxY=\"500\" minX=\"50\" maxX=\"750\" "
                "invisibleMinX=\"0\" invisibleMaxX=\"800\" gameMode=\"true\"><position x=\"0\" y=\"0\"/>"
                "<messageReceiver name=\"1 Aquarium bottom\"/></ZOrderControl></ControlContainer>");
  LoadControlTree("screen.xml");
  std::set<int> levels;
  for (int i = 0; i < FishTrajectory::DEPTH_LEVELS; ++i) {
    // A set drops duplicates, so its size reaches DEPTH_LEVELS only if no two fish were given the
    // same level.
    levels.insert(MakeFish(FishElement()).GetPos().z);
  }
  EXPECT_EQ(static_cast<size_t>(FishTrajectory::DEPTH_LEVELS), levels.size());
  for (int z = 0; z < FishTrajectory::DEPTH_LEVELS; ++z) {
    EXPECT_TRUE(FishTrajectory::IsDepthUsed(z)) << z;
  }
  // With every level marked there is no free one to find. The next fish must still be built, and
  // both its position and its destination fall back to level 0.
  FishControl& extra = MakeFish(FishElement());
  EXPECT_EQ(0, extra.GetPos().z);
  EXPECT_EQ(0, extra.GetCurrentDest().z);
}

TEST_F(FishTest, ADestroyedFishKeepsItsLevelAndARestoredOneMovesItsMarkToTheSavedLevel) {
  LoadTank("gameMode=\"true\"");
  int start = 0;
  {
    FishControl& fish = MakeFish(FishElement());
    // The level is copied before the list is cleared, because clearing it destroys the fish and
    // leaves the reference dangling.
    start = fish.GetPos().z;
    _fish.clear();
  }
  EXPECT_TRUE(FishTrajectory::IsDepthUsed(start));
  // The mark outlives its fish, so it is wiped here; otherwise it would be counted below together
  // with the restored fish's.
  FishTrajectory::ClearUsedDepths();
  FishControl& restored = MakeFish(FishElement("kind", false, false, "0.5", State(1, 300.0f, 260.0f, 7, 7)));
  EXPECT_EQ(7, restored.GetPos().z);
  int marked = 0;
  for (int z = 0; z < FishTrajectory::DEPTH_LEVELS; ++z) {
    marked += FishTrajectory::IsDepthUsed(z) ? 1 : 0;
  }
  EXPECT_TRUE(FishTrajectory::IsDepthUsed(7));
  // Exactly one mark, at level 7, means that no other level taken while the fish was being built
  // has stayed marked.
  EXPECT_EQ(1, marked);
}

TEST_F(FishTest, ASoldFishLeavesTheTankOnePointNineSecondsAfterTheSaleWithItsFollowers) {
  StoreLayout(FishElement("zebra", false, false, "1.0") + FishElement("guppy"));
  LoadTank();
  ASSERT_EQ(2u, Tank().GetChildren().size());
  Send("sub zebra");
  // Eighteen steps of 0.1 s make 1.8 s, just short of the 1.9 s, so the sold fish must still be
  // there.
  for (int step = 0; step < 18; ++step) {
    Tank().Update(0.1f);
  }
  EXPECT_EQ(2u, Tank().GetChildren().size());
  Tank().Update(0.1f);
  // The nineteenth step lands right on the limit, where the rounding of the summed 0.1f could fall
  // either way; the twentieth takes the time clearly past it.
  Tank().Update(0.1f);
  ASSERT_EQ(1u, Tank().GetChildren().size());
  // The remaining child must be the other kind, which shows that the sale removed the fish it
  // named.
  EXPECT_EQ("guppy", Tank().GetChildren().front()->GetKindName());
}

}  // namespace
