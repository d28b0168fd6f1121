// End-to-end runs on the aquarium's extreme values: a saved fish the game cannot use or whose part it
// does not know, a saved tank of more fish than a tank holds, the main menu's tank and its filling, the
// wish time, a fish kind's speed and the basket's lid, each told in words naming the file and the line
// that hold it; and saved fish that the game swims on with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "BrokenDataRun.h"
#include "core/Float.h"

using brokendata::BrokenDataEndToEndTest;

namespace {

using namespace brokendata;

std::string F(float value) { return Float::ToString(value); }

// A stored place of a fish.
std::string Place(const std::string& name, float x, float y, int z) {
  return "<" + name + " x=\"" + F(x) + "\" y=\"" + F(y) + "\" z=\"" + std::to_string(z) + "\"/>";
}

// A goldfish as the tank saves it, in the state word given: at (320, 250) on level 120, heading for
// (600, 300) on level 121 from (150, 200) on level 122; every value written once, so that a row can
// replace it.
std::string SavedGoldfish(int stateId = 1, float x = 320.0f, float destX = 600.0f, float oldX = 150.0f) {
  return "<FishControl><position x=\"0\" y=\"0\"/><animations side=\"goldfish_side\" front=\"goldfish_front\" "
         "back=\"goldfish_back\" shadow=\"goldfish_shadow\"/><fishInfo templateId=\"goldfish\" acceleration=\"" +
         F(150.0f) + "\" accTime=\"" + F(1.0f) + "\" maxAngle=\"" + F(0.25f) + "\" minPause=\"" + F(2.0f) +
         "\" maxPause=\"" + F(5.0f) + "\" minSpeed=\"" + F(40.0f) +
         "\" minAction=\"10\" hippocampus=\"false\" study=\"false\" school=\"" + F(0.3f) + "\" race=\"" + F(0.3f) +
         "\" curiosity=\"" + F(0.3f) + "\"/><state isObject=\"false\" stateId=\"" + std::to_string(stateId) +
         "\" hippocampusJump=\"false\" angle=\"" + F(0.125f) + "\" turnTime=\"" + F(0.5f) + "\" nFrame=\"3\">" +
         Place("position", x, 250.0f, 120) + Place("currentDest", destX, 300.0f, 121) +
         Place("oldDest", oldX, 200.0f, 122) + "</state></FishControl>";
}

// The seeded save with the keeper's tank holding the fish given, each a saved fish's element.
std::string WithTank(std::string storage, const std::string& fish) {
  EXPECT_TRUE(gamerun::SetStoredXml(storage, KEEPER, "1 Aquarium bottom", "<ZOrderControlState>" + fish +
                                                                             "</ZOrderControlState>"));
  return storage;
}

// A saved goldfish in the keeper's tank with one of its values, written as what, written as by instead.
std::function<std::string(const std::string&)> FishWith(const std::string& what, const std::string& by) {
  return [what, by](const std::string& storage) {
    std::string fish = SavedGoldfish();
    const size_t at = fish.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return WithTank(storage, fish.replace(at, what.size(), by));
  };
}

// The keeper's "Menu scene" as the text given.
std::function<std::string(const std::string&)> MenuScene(const std::string& scene) {
  return [scene](std::string storage) {
    EXPECT_TRUE(gamerun::SetStoredVariable(storage, KEEPER, "Menu scene", "string", scene));
    return storage;
  };
}

const std::string LARGEST = F(3.4028235e38f);
const std::string SMALLEST = F(1.401298e-45f);
const std::string NO_SAVED_STATE = "it must be 1, 2 or 8 (swimming, turning or courting), with 4 added while schooling";

const BrokenFile CASES[] = {
    // The player's tank: each value of his first fish that the game cannot use.
    {"AFishAtTheLargestHeight", "Storage.xml", FishWith("y=\"" + F(250.0f) + "\"", "y=\"" + LARGEST + "\""),
     Route::AQUARIUM, "y=\"" + LARGEST + "\"",
     {"Error: The attribute \"y\" of <position> is \"" + LARGEST + "\": it must be between -10000 and 10000"},
     Stand::SAVE},
    {"AFishTiltedByTheLargestFloat", "Storage.xml",
     FishWith("angle=\"" + F(0.125f) + "\"", "angle=\"" + LARGEST + "\""),
     Route::AQUARIUM, "angle=\"" + LARGEST + "\"",
     {"Error: The attribute \"angle\" of <state> is \"" + LARGEST + "\": it must be between -pi and pi"}, Stand::SAVE},
    {"AFishOnADepthLevelBeforeTheFront", "Storage.xml", FishWith("z=\"120\"", "z=\"201\""), Route::AQUARIUM,
     "z=\"201\"", {"Error: The attribute \"z\" of <position> is \"201\": it must be between 0 and 200"}, Stand::SAVE},
    {"AFishOnAFramePastItsAnimation", "Storage.xml",
     FishWith("nFrame=\"3\"", "nFrame=\"999\""),
     Route::AQUARIUM, "nFrame=\"999\"",
     {"Error: The attribute \"nFrame\" of <state> is \"999\": it must be between 0 and"},
     Stand::SAVE},
    {"AFishWithANegativeTurnTime", "Storage.xml",
     FishWith("turnTime=\"" + F(0.5f) + "\"", "turnTime=\"" + F(-1.0f) + "\""),
     Route::AQUARIUM, "turnTime=\"" + F(-1.0f) + "\"",
     {"Error: The attribute \"turnTime\" of <state> is \"" + F(-1.0f) + "\": it must be between 0 and 1e+06"},
     Stand::SAVE},
    {"AFishSavedAsEntering", "Storage.xml", FishWith("stateId=\"1\"", "stateId=\"17\""), Route::AQUARIUM,
     "stateId=\"17\"", {"Error: The attribute \"stateId\" of <state> is \"17\": " + NO_SAVED_STATE}, Stand::SAVE},
    {"AnUnknownAttributeOfASavedFish", "Storage.xml", FishWith("nFrame=\"3\"", "nFrame=\"3\" mood=\"calm\""),
     Route::AQUARIUM, "mood=\"calm\"",
     {"Error: ", "the attribute \"mood\" of <state> was not read; every unread part is marked << and >> in "},
     Stand::SAVE},
    // The main menu's scene number, which names the scene's template.
    {"AMenuSceneBeyondTheScenes", "Storage.xml", MenuScene("99999"), Route::MAIN_MENU, "name=\"Menu scene\"",
     {"Error: The value \"Menu scene\" is \"99999\": it must be a scene's number from 1 to 3"}, Stand::SAVE},
    {"ANegativeMenuScene", "Storage.xml", MenuScene("-1"), Route::MAIN_MENU, "name=\"Menu scene\"",
     {"Error: The value \"Menu scene\" is \"-1\": it must be a scene's number from 1 to 3"}, Stand::SAVE},
    {"AMenuSceneThatIsNoNumber", "Storage.xml", MenuScene("abc"), Route::MAIN_MENU, "name=\"Menu scene\"",
     {"Error: The value \"Menu scene\" is \"abc\": it must be a scene's number from 1 to 3"}, Stand::SAVE},
    // The main menu's tank and its filling.
    {"AnEqualFloorAndTopOfTheMenuTank", "screens/main_menu.xml",
     [](const std::string& t) {
       return Replaced(t, "minY=\"120\" maxY=\"450\" minX=\"260\"", "minY=\"120\" maxY=\"120\" minX=\"260\"");
     },
     Route::MAIN_MENU, "maxY=\"120\" minX=\"260\"",
     {"Error: The attribute \"maxY\" of <ZOrderControl> is \"120\": it must be above \"minY\" and below 2048"}},
    {"ANegativeMostKindsOfTheMenuTank", "screens/main_menu.xml",
     [](const std::string& t) { return Replaced(t, "fishKindMax=\"3\"", "fishKindMax=\"-1\""); }, Route::MAIN_MENU,
     "fishKindMax=\"-1\"",
     {"Error: The attribute \"fishKindMax\" of <options> is \"-1\": it must be \"fishKindMin\" or more"}},
    {"NoWishTime", "ini.xml",
     [](const std::string& t) { return Replaced(t, "NEXT_WISH_TIME=\"5.0\"", "NEXT_WISH_TIME=\"0.0\""); },
     Route::MAIN_MENU, "NEXT_WISH_TIME=\"0.0\"",
     {"Error: The attribute \"NEXT_WISH_TIME\" of <ini> is \"0.0\": it must be between 0.01 and 3600"}},
    {"AFishKindOfTheSmallestCruisingSpeed", "screens/parts/fish_templates.xml",
     [](const std::string& t) { return Replaced(t, "minSpeed=\"40.0\"", "minSpeed=\"" + SMALLEST + "\""); },
     Route::MAIN_MENU, "<fishInfo templateId=\"goldfish\"",
     {"Error: The attribute \"minSpeed\" of <fishInfo> is \"" + SMALLEST + "\": it must be between 1 and 500"}},
    // The shop's basket.
    {"ABasketLidOpeningInTheSmallestTime", "screens/shop.xml",
     [](const std::string& t) {
       return Replaced(t, "animationId=\"basket_lid\" time=\"0.3\"",
                       "animationId=\"basket_lid\" time=\"" + SMALLEST + "\"");
     },
     Route::AQUARIUM, "time=\"" + SMALLEST + "\"",
     {"Error: The attribute \"time\" of <animation> is \"" + SMALLEST + "\": it must be between 0.01 and 60"},
     Stand::TEXT, nullptr, nullptr, gamerun::TO_THE_SHOP_WITH_A_HUNDRED + CloseAt(5)},
};

INSTANTIATE_TEST_SUITE_P(AquariumExtremes, BrokenDataEndToEndTest, ::testing::ValuesIn(CASES), CaseName<BrokenFile>);

// Fish the game saved or could have: one saved while it followed a school's way (which is never saved),
// near the end of its leg, and one whose leg is a denormal long. Both swim on in the aquarium, leg after leg.
TEST_F(BrokenDataRun, ASchoolFishAndAFishOnAHairShortLegSwimOnInTheAquarium) {
  SeedKeeper();
  const std::string schooling = SavedGoldfish(5, 580.0f, 600.0f, 150.0f);
  const std::string hairShort = SavedGoldfish(1, 0.0f, 1.401298e-45f, 0.0f);
  WriteStorage(WithTank(Storage(), schooling + hairShort));
  ASSERT_EQ(RunCapturingErrors(gamerun::TO_THE_AQUARIUM + CloseAt(3 * gamerun::FRAMES_PER_SECOND)), 0)
      << _errors << Log();
  EXPECT_TRUE(StorageKeepsThePlayer());
}

// A save whose tank holds one fish more than a tank takes: told at that fish's element of the save.
TEST_F(BrokenDataRun, ASavedTankOfOneFishMoreThanATankHoldsIsToldAtThatFish) {
  SeedKeeper();
  std::string fish;
  for (int i = 0; i < 201; ++i) {
    fish += SavedGoldfish();
  }
  WriteStorage(WithTank(Storage(), fish));
  const std::string saved = Storage();
  ASSERT_EQ(RunCapturingErrors(gamerun::TO_THE_AQUARIUM + CloseAt(5)), 1) << _errors << Log();
  EXPECT_NE(_errors.find("Error: The number of fish in the tank \"1 Aquarium bottom\" is 201: it must be 200 or "
                         "less\n"),
            std::string::npos)
      << _errors;
  size_t last = saved.find("<FishControl>");
  for (int i = 1; i < 201; ++i) {
    last = saved.find("<FishControl>", last + 1);
  }
  ASSERT_NE(last, std::string::npos);
  const auto line = 1 + std::count(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(last), '\n');
  const std::string place = "Storage.xml\", line " + std::to_string(line) + "\n";
  EXPECT_NE(_errors.find(place), std::string::npos) << place << _errors;
  EXPECT_TRUE(StorageKeepsThePlayer());
}

}  // namespace
