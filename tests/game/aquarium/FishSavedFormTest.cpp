// FishControl's saved element: the writing order and float texts, what a restore makes of it, and what is never saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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

// Builds fish from hand-written saved elements and compares what they hold, or what they write
// back, with the element they were read from. One builder writes every attribute in the order of a
// save, for comparing whole texts; another changes a single value of a plain swimming goldfish, so
// that a refused element has one cause. Constructing a fish already runs a step of no length, and
// the expected values allow for that. A tank loaded with gameMode is a decorative one, where new
// fish swim at once; without it they dive in.
std::string Flare(const std::string& name, float life, bool once, float before) {
  return "<" + name + " flareLife=\"" + F(life) + "\" flareOnce=\"" + (once ? "true" : "false") +
         "\" minFlarePause=\"" + F(0.5f) + "\" maxFlarePause=\"" + F(2.0f) + "\" beforeFirstFlare=\"" + F(before) +
         "\"/>";
}

// A saved fish written in the order of the saved element, with every float in its exact text.
std::string SavedFish(bool hippocampus, const std::string& stateAttributes, const std::string& stateChildren,
                      int destZ = 120, int oldZ = 120, float minSpeed = 40.0f, float destY = 300.0f) {
  const std::string pictures = hippocampus ? "hippocampus" : "goldfish";
  // The round trip compares whole texts, so this order is part of what is tested: "isObject" comes
  // first in the state, then the caller's attributes, and a flare's element stands before the
  // three places. The fish itself always stands at level 120; only the levels of its destination
  // and of its leg's start can be varied.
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

// Closes the state's attributes in each fish built here. The leading space separates it from the
// attribute before it, and the half second of turn time is what the turning test reckons with.
const std::string TAIL = " angle=\"" + F(0.125f) + "\" turnTime=\"" + F(0.5f) + "\" nFrame=\"3\"";

TEST_F(FishTest, ASavedFishIsWrittenBackInTheSameOrderWithTheSameFloatTexts) {
  LoadTank("gameMode=\"true\"");
  struct Case {
    const char* name;
    std::string element;
    int savedState = 0;  // the state word written back, when it is not the one read
  };
  // Optional parts are written only by a state that uses them: a dancing fish has its offsets and
  // "studyAction", one still on its way has neither, and a jump brings "hippoSpeed" and
  // "jumpAction". The state word is a sum of flags. The school fish is read as 5, which is 1 for
  // swimming plus 4 for schooling, and must be written as 1.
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
      // A school's way is not saved: the fish swims on alone.
      {"a swimming school fish", SavedFish(false, "stateId=\"5\" hippocampusJump=\"false\"" + TAIL, ""),
       FishStates::SWIMMING},
  };
  for (const Case& c : cases) {
    FishControl& fish = MakeFish(c.element);
    // Construction ends with a step of 0 s, which puts the fish on its leg (its height, and its place in
    // a dance) and picks its frame: those values are the fish's own, everything else is written back as read.
    ObjectSmartPointer<XmlElement> expected = testsupport::ParseElement(c.element);
    // This copy is never handed to a fish, so nothing else marks its attributes as read.
    expected->MarkAllVisited();
    WeakObjectSmartPointer<XmlElement> state = expected->GetFirstChildElement("state");
    // Only the tilt, the frame and the position's x and y are taken from the fish. The level, both
    // ends of the leg, the turn time and the courting and jump values keep the text that was read,
    // so a change to one of them fails the comparison.
    state->SetFloatAttribute("angle", fish.GetAngle());
    state->SetIntAttribute("nFrame", fish.GetFrame());
    if (c.savedState != 0) {
      state->SetIntAttribute("stateId", c.savedState);
    }
    state->GetFirstChildElement("position")->SetFloatAttribute("x", fish.GetPos().x);
    state->GetFirstChildElement("position")->SetFloatAttribute("y", fish.GetPos().y);
    EXPECT_EQ(Text(expected), Text(Saved(fish))) << c.name;
  }
}

TEST_F(FishTest, ARestoredCourtingFishHasNoAttractionPointAndStartsNoLoveEffect) {
  // Loaded without gameMode on purpose: in a decorative tank fish show no love anyway, and the
  // check of "inLove" would say nothing about restoring.
  LoadTank();
  std::string element =
      SavedFish(false,
                "stateId=\"8\" studyStartSpeed=\"" + F(80.0f) + "\" studyStartDist=\"" + F(240.5f) +
                    "\" waiting=\"true\" studyX=\"" + F(310.0f) + "\" studyY=\"" + F(260.0f) + "\" studyAngle=\"" +
                    F(0.0f) + "\" hippocampusJump=\"false\"" + TAIL,
                Flare("studyAction", 15.0f, true, 0.0f));
  // The builder always writes false, so the flag is patched in the text; 16 is the length of the
  // replaced attribute with its quotes.
  element.replace(element.find("isObject=\"false\""), 16, "isObject=\"true\"");
  FishControl& fish = MakeFish(element);
  EXPECT_TRUE(fish.HasState(FishStates::STUDYING));
  EXPECT_FALSE(fish.IsObject());
  EXPECT_FALSE(PermanentStorage::GetLocalBool("inLove"));
  // With no attraction point to hold, the fish drops the flag it was read with, and the next save
  // says false.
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
  // A turn lasts 2.1 s divided by speed / 50 and by a depth factor, kept between 0.25 and 2 s. The
  // depth is that of the destination's level: at level 200 the factor is 1, so 150 px/s gives 2.1
  // / 3 = 0.7 s; at level 0 it is 0.8, which gives 0.875 s. At 40 px/s the result exceeds 2 s and
  // is cut; at 500 px/s it is 0.21 s and is raised to 0.25. An unchanged level counts as turning
  // away.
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
    // No current speed is saved, so the fish resumes at its cruising speed.
    EXPECT_FLOAT_EQ(c.minSpeed, fish.GetSpeed()) << c.name;
    // The turn animation plays once over the turn; 0.5 s of it have passed.
    const std::string turn = std::string("goldfish_") + c.animation;
    const int frames = Core::resourceManager.GetAnimation(turn)->size();
    // The last frame is reached just as the turn ends. With nine frames and a turn of 2 s, half a
    // second gives 8 / 2 * 0.5 = frame 2. The quarter-second turn is already over, and the fish is
    // back on the first frame of its side view.
    const int frame = c.duration > 0.5f ? Math::round(static_cast<float>(frames - 1) / c.duration * 0.5f) : 0;
    EXPECT_EQ(frame, fish.GetFrame()) << c.name;
    EXPECT_EQ(c.duration > 0.5f, fish.HasState(FishStates::TURNING)) << c.name;
  }
}

// A fish saved a hair below the floor (or in a tank of the same layout) enters at the test tank's floor.
TEST_F(FishTest, AHeightSavedBelowTheFloorEntersAtTheFloor) {
  LoadTank("gameMode=\"true\"");
  // The second height is the lowest coordinate a saved place may have, so it passes the range
  // check and must still be raised to the floor.
  for (float destY : {99.5f, -10000.0f}) {
    FishControl& fish =
        MakeFish(SavedFish(false, "stateId=\"1\" hippocampusJump=\"false\"" + TAIL, "", 120, 120, 40.0f, destY));
    EXPECT_EQ(100.0f, fish.GetCurrentDest().y) << destY;
  }
}

TEST_F(FishTest, ABoughtFishDivesInAndIsSavedLandedSwimmingAtAngleZero) {
  // This item becomes the tank's first child, which is why the bought fish is looked up at index
  // 1.
  StoreLayout(tanktest::ItemElement("near", "other", 400.0f, 300.0f, 0.5f));
  LoadTank();
  TemplateLib::AddTemplate("goldfish", testsupport::ParseElement(fishtest::FishElement()));
  Send("add goldfish");
  FishControl& fish = Item<FishControl>(1);
  // Both flags are set, 1 + 16 = 17: the fish counts as swimming even while it dives.
  EXPECT_EQ(FishStates::SWIMMING | FishStates::ENTERING, fish.GetState());
  EXPECT_FLOAT_EQ(50.0f, fish.GetSpeed());
  EXPECT_EQ("side", fish.GetAnimationName());
  // The newcomer greets the fish near where it enters.
  EXPECT_NE(std::find(tanktest::Journal().begin(), tanktest::Journal().end(), "near show harts"),
            tanktest::Journal().end());
  // Saving is not a mere read: it lands the diving fish. The state word goes from 17 to 1, a word
  // that a restore accepts, and the tilt of the dive becomes 0. The checks of the dive therefore
  // have to come before this call.
  ObjectSmartPointer<XmlElement> saved = Saved(fish);
  WeakObjectSmartPointer<XmlElement> state = saved->GetFirstChildElement("state");
  EXPECT_EQ("1", state->GetStringAttribute("stateId"));
  EXPECT_EQ(F(0.0f), state->GetStringAttribute("angle"));
  EXPECT_FALSE(fish.HasState(FishStates::ENTERING));
  EXPECT_EQ("goldfish", saved->GetFirstChildElement("fishInfo")->GetStringAttribute("templateId"));
  // The tank goes before the template its fish was made from, and the template is removed so that
  // it doesn't outlast this test.
  DropTank();
  TemplateLib::RemoveTemplate("goldfish");
}

TEST_F(FishTest, ADivingFishWhoseTrailHasAlreadyFinishedIsSavedLandedAllTheSame) {
  LoadTank();
  // An element without a saved state, placed in a tank that isn't decorative, starts with the dive
  // even when no "add" message brought it.
  FishControl& fish = MakeFish(fishtest::FishElement());
  ASSERT_TRUE(fish.HasState(FishStates::ENTERING));
  // The test's trail has no particle system: it finishes at once, and the observer deletes it.
  Core::effectObserver.Update(0.1f);
  // Only the effects are stepped, not the fish, so it is still diving when its trail is gone.
  // Landing it for the save must not depend on the trail still being there.
  Core::effectObserver.Update(0.1f);
  EXPECT_EQ("1", Saved(fish)->GetFirstChildElement("state")->GetStringAttribute("stateId"));
}

TEST_F(FishTest, AFishInADecorativeTankSwimsAtOnceFromTwentyPixelsBehindItsStart) {
  LoadTank("gameMode=\"true\"");
  // Cleared after the tank has loaded, so that an empty journal shows that this fish greeted
  // nobody.
  tanktest::Journal().clear();
  FishControl& fish = MakeFish(fishtest::FishElement());
  EXPECT_EQ(FishStates::SWIMMING, fish.GetState());
  EXPECT_TRUE(tanktest::Journal().empty());
  const FishPoint& pos = fish.GetPos();
  const FishPoint& dest = fish.GetCurrentDest();
  EXPECT_EQ(pos.z, dest.z);
  EXPECT_EQ(pos.x, fish.GetOldDest().x);
  // The destination may lie on either side, at least 200 - 20 = 180 pixels away.
  EXPECT_GE(std::abs(dest.x - pos.x), 200.0f - 20.0f);
  EXPECT_FLOAT_EQ(0.0f, fish.GetAngle());
}

TEST_F(FishTest, ASoldFishAndItsFollowersLeaveTheLayoutAndNoLongerMatchTheirKind) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(fishtest::FishElement("zebra", false, false, "1.0"));
  fish.MarkSold();
  // A sold fish writes no element at all, so a tank saved while it is still leaving doesn't bring
  // it back.
  EXPECT_TRUE(Saved(fish) == NULL);
  EXPECT_EQ("zebraSold", fish.GetKindName());
  for (const ObjectSmartPointer<FishControl>& follower : fish.GetFollowers()) {
    EXPECT_TRUE(follower->HasState(FishStates::SOLD));
    EXPECT_EQ("zebraSold", follower->GetKindName());
  }
}

// The words of a saved state word that is no movement state.
const std::string NO_SAVED_STATE = "it must be 1, 2 or 8 (swimming, turning or courting), with 4 added while schooling";

// A saved goldfish swimming in the test tank (floor 100), with one value changed.
std::string Swimmer(const std::string& attribute, const std::string& value) {
  // The value goes between the quotes as it is, so it may close them and add further attributes,
  // as the jump and courting cases below do; the old closing quote then ends the last one. The
  // attribute must already be in the element, and its first occurrence is the one changed. For x
  // and y that is the control's own position, so cases about a fish's place spell out the whole
  // element instead.
  return fishtest::With(fishtest::SavedFish(1, {320.0f, 250.0f, 120}, {600.0f, 300.0f, 120}, {150.0f, 200.0f, 120}),
                        attribute, value);
}

TEST_F(FishTest, TheBasketOperationsAndUnusableValuesFailTheirChecks) {
  LoadTank("gameMode=\"true\"");
  FishControl& fish = MakeFish(fishtest::FishElement());
  // The asserted expression is the plain word false: reaching either operation on a fish is itself
  // the error.
  EXPECT_EQ("Assertion failed: false", CaptureFailure([&] { fish.OnSold(); }).Head());
  EXPECT_EQ("Assertion failed: false", CaptureFailure([&] { fish.OnSellCancelled(); }).Head());
  const std::string largest = F(std::numeric_limits<float>::max());
  const std::string smallest = F(std::numeric_limits<float>::denorm_min());
  // The highest frame allowed comes from the loaded animation, so the expected message follows the
  // picture's real frame count.
  const int lastFrame = Core::resourceManager.GetAnimation("goldfish_side")->size() - 1;
  struct Case {
    const char* name;
    bool inTank;
    std::string element;
    std::string head;
  };
  // Each message names the attribute, its element, the text that was read and the accepted range.
  // Levels -1 and 201 are the nearest ones outside 0 to 200. Among the state words, 17 is swimming
  // plus entering, 65 swimming plus 64 for sold, 3 two movements at once, and 4 schooling without
  // a movement. A longest pause of -1 also puts the shortest pause out of its range, so the
  // expected message requires "maxPause" to be checked first.
  const Case cases[] = {
      {"outside any tank", false, fishtest::FishElement(), "Assertion failed: parent != NULL"},
      {"a height of the largest float", true,
       fishtest::SavedFish(1, {320.0f, std::numeric_limits<float>::max(), 120}, {600.0f, 300.0f, 120},
                           {150.0f, 200.0f, 120}),
       "Error: The attribute \"y\" of <position> is \"" + largest + "\": it must be between -10000 and 10000"},
      {"a place far beyond the tank", true,
       fishtest::SavedFish(1, {320.0f, 250.0f, 120}, {600.0f, 300.0f, 120}, {-20000.0f, 200.0f, 120}),
       "Error: The attribute \"x\" of <oldDest> is \"" + F(-20000.0f) + "\": it must be between -10000 and 10000"},
      {"a tilt of the largest float", true, Swimmer("angle", largest),
       "Error: The attribute \"angle\" of <state> is \"" + largest + "\": it must be between -pi and pi"},
      {"a depth level behind the back", true,
       fishtest::SavedFish(1, {320.0f, 250.0f, 120}, {600.0f, 300.0f, -1}, {150.0f, 200.0f, 120}),
       "Error: The attribute \"z\" of <currentDest> is \"-1\": it must be between 0 and 200"},
      {"a depth level before the front", true,
       fishtest::SavedFish(1, {320.0f, 250.0f, 201}, {600.0f, 300.0f, 120}, {150.0f, 200.0f, 120}),
       "Error: The attribute \"z\" of <position> is \"201\": it must be between 0 and 200"},
      {"a frame past the animation", true, Swimmer("nFrame", std::to_string(lastFrame + 1)),
       "Error: The attribute \"nFrame\" of <state> is \"" + std::to_string(lastFrame + 1) +
           "\": it must be between 0 and " + std::to_string(lastFrame)},
      {"a negative frame", true, Swimmer("nFrame", "-1"),
       "Error: The attribute \"nFrame\" of <state> is \"-1\": it must be between 0 and " + std::to_string(lastFrame)},
      {"a negative turn time", true, Swimmer("turnTime", F(-1.0f)),
       "Error: The attribute \"turnTime\" of <state> is \"" + F(-1.0f) + "\": it must be between 0 and 1e+06"},
      {"a turn time of the largest float", true, Swimmer("turnTime", largest),
       "Error: The attribute \"turnTime\" of <state> is \"" + largest + "\": it must be between 0 and 1e+06"},
      {"a fish saved entering", true, Swimmer("stateId", "17"),
       "Error: The attribute \"stateId\" of <state> is \"17\": " + NO_SAVED_STATE},
      {"a fish saved sold", true, Swimmer("stateId", "65"),
       "Error: The attribute \"stateId\" of <state> is \"65\": " + NO_SAVED_STATE},
      {"a fish in no movement state", true, Swimmer("stateId", "4"),
       "Error: The attribute \"stateId\" of <state> is \"4\": " + NO_SAVED_STATE},
      {"a fish swimming and turning", true, Swimmer("stateId", "3"),
       "Error: The attribute \"stateId\" of <state> is \"3\": " + NO_SAVED_STATE},
      {"a jump's speed of the largest float", true,
       Swimmer("hippocampusJump", "true\" hippoSpeed=\"" + largest),
       "Error: The attribute \"hippoSpeed\" of <state> is \"" + largest + "\": it must be between 0 and 10000"},
      {"a courting start of the largest float", true,
       fishtest::With(Swimmer("stateId", "8"), "hippocampusJump",
                      "false\" studyStartSpeed=\"" + largest + "\" studyStartDist=\"" + F(200.0f) +
                          "\" waiting=\"false"),
       "Error: The attribute \"studyStartSpeed\" of <state> is \"" + largest + "\": it must be between 0 and 10000"},
      {"no cruising speed", true, Swimmer("minSpeed", F(0.0f)),
       "Error: The attribute \"minSpeed\" of <fishInfo> is \"" + F(0.0f) + "\": it must be between 1 and 500"},
      {"a cruising speed of the smallest float", true, Swimmer("minSpeed", smallest),
       "Error: The attribute \"minSpeed\" of <fishInfo> is \"" + smallest + "\": it must be between 1 and 500"},
      {"a negative pause", true, Swimmer("minPause", F(-1.0f)),
       "Error: The attribute \"minPause\" of <fishInfo> is \"" + F(-1.0f) +
           "\": it must be between 0 and \"maxPause\""},
      {"a shortest pause above the longest", true, Swimmer("minPause", F(6.0f)),
       "Error: The attribute \"minPause\" of <fishInfo> is \"" + F(6.0f) + "\": it must be between 0 and \"maxPause\""},
      {"a negative longest pause", true, Swimmer("maxPause", F(-1.0f)),
       "Error: The attribute \"maxPause\" of <fishInfo> is \"" + F(-1.0f) + "\": it must be between 0 and 3600"},
      {"a burst of no length", true, Swimmer("accTime", F(0.0f)),
       "Error: The attribute \"accTime\" of <fishInfo> is \"" + F(0.0f) + "\": it must be between 0.01 and 60"},
      {"a climb of a right angle", true, Swimmer("maxAngle", F(1.5707964f)),
       "Error: The attribute \"maxAngle\" of <fishInfo> is \"" + F(1.5707964f) + "\": it must be between 0 and 1.5"},
      {"a negative acceleration", true, Swimmer("acceleration", F(-1.0f)),
       "Error: The attribute \"acceleration\" of <fishInfo> is \"" + F(-1.0f) + "\": it must be between 0 and 5000"},
      {"a frame rate of the largest int", true, Swimmer("minAction", "2147483647"),
       "Error: The attribute \"minAction\" of <fishInfo> is \"2147483647\": it must be between 0 and 100"},
      {"a school chance above 1", true, Swimmer("school", F(2.0f)),
       "Error: The attribute \"school\" of <fishInfo> is \"" + F(2.0f) + "\": it must be between 0 and 1"},
      {"a negative race chance", true, Swimmer("race", F(-0.5f)),
       "Error: The attribute \"race\" of <fishInfo> is \"" + F(-0.5f) + "\": it must be between 0 and 1"},
      {"a curiosity above 1", true, Swimmer("curiosity", F(1.5f)),
       "Error: The attribute \"curiosity\" of <fishInfo> is \"" + F(1.5f) + "\": it must be between 0 and 1"},
  };
  for (const Case& c : cases) {
    ObjectSmartPointer<XmlElement> xe = testsupport::ParseElement(c.element);
    ObjectSmartPointer<Control> built;
    testsupport::ReportedFailure failure = CaptureFailure([&] {
      // The factory is called directly because the first case needs a fish without a parent.
      built = ControlFactory::CreateControl(
          c.inTank ? WeakObjectSmartPointer<Control>(&Tank()) : WeakObjectSmartPointer<Control>(), xe);
    });
    // A failed check ends the construction early, with attributes still unread; they are marked
    // here so that they don't count as forgotten.
    xe->MarkAllVisited();
    EXPECT_EQ(c.head, failure.Head()) << c.name;
  }
}

}  // namespace
