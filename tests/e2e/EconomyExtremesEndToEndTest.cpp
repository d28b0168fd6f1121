// End-to-end runs with the aquarium's scenery, devices, shop and money at the extremes of their numbers: a
// speed, a time or a price no use can bear, or a value of the save the game cannot use, ends the game with
// code 1 and a report that names the file and its line, never a hang, a trap or a bare check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"
#include "StorageText.h"

using brokendata::BrokenDataEndToEndTest;

namespace {

using namespace brokendata;

const char* const SCENERY = "screens/parts/scenery.xml";
const char* const AQUARIUM = "screens/aquarium.xml";
const char* const FILTER = "screens/parts/comfort_filter.xml";
const char* const COMPRESSOR = "screens/parts/comfort_compressor.xml";
const char* const COMFORT_OF_TANK_1 = "screens/parts/comfort_aquarium.xml";
const char* const FISH_DATABASES = "screens/parts/fish_databases.xml";
const char* const STORAGE_FILE = "Storage.xml";

const char* const LARGEST = "3.402823e+038/0x7F7FFFFF";
const char* const DENORMAL = "1.401298e-045/0x00000001";

// From the splash through the main menu's "Players" to the players screen, which closes soon after.
const std::string TO_THE_PLAYERS =
    gamerun::TO_THE_MAIN_MENU + gamerun::ClickMainMenuButton(1, gamerun::PLAYERS_Y) + gamerun::ScreenShown("players") +
    CloseAt(5);

// The text with what replaced by by.
std::function<std::string(const std::string&)> Changing(const std::string& what, const std::string& by) {
  return [what, by](const std::string& text) { return Replaced(text, what, by); };
}

// The seeded save with the player's variable of that name holding the value.
std::function<std::string(const std::string&)> Storing(const std::string& name, const std::string& type,
                                                       const std::string& value) {
  return [name, type, value](const std::string& text) {
    std::string storage = text;
    EXPECT_TRUE(gamerun::SetStoredVariable(storage, KEEPER, name, type, value)) << name;
    return storage;
  };
}

// The bubbles of the sample scenery: 420 pixels high, pauses of 0.6 to 1.8 s, speeds of 40 to 70.
const std::string BUBBLES = "minPause=\"0.6\" maxPause=\"1.8\" minSpeed=\"40.0\" maxSpeed=\"70.0\"";
const std::string BUBBLE_PERIOD = "period=\"24.0\"";

std::string Bubbles(const std::string& minPause, const std::string& minSpeed, const std::string& maxSpeed) {
  return "minPause=\"" + minPause + "\" maxPause=\"1.8\" minSpeed=\"" + minSpeed + "\" maxSpeed=\"" + maxSpeed + "\"";
}

const std::string CUP_STEP = "stateChangeTime=\"0.6\"";
const std::string CUP_FRAME_CHANGE = "textureChangeTime=\"0.3\"";
const std::string CRAB = "time=\"1.2\" minPause=\"2.0\"";
const std::string HELMET_EYES = "<frame state=\"eyes\" maxTime=\"2.0\" minTime=\"1.2\"/>";
const std::string CHEST = "openAnimationId=\"chest_open\"";
const std::string FILTER_OPTION = "angleSpeed=\"90.0\"";
const std::string COMPRESSOR_COST = "<cost usual=\"[buyCost]\" upgraded=\"[upgradeCost]\"/>";
const std::string SALE = "<sale mul=\"1\" add=\"0\" div=\"2\"/>";

const BrokenFile CASES[] = {
    // The bubbles: speeds and pauses that would fill a column for hours, or overflow a product.
    {"BubblesOfTinySpeeds", SCENERY, Changing(BUBBLES, Bubbles("0.6", "0.000001", "0.002")), Route::AQUARIUM,
     "minSpeed=\"0.000001\"",
     {"Error: The attribute \"minSpeed\" of <description> is \"0.000001\": it must be between 1 and 16384"}},
    {"BubblesOfTheLargestLeastSpeed", SCENERY, Changing(BUBBLES, Bubbles("0.6", LARGEST, "70.0")), Route::AQUARIUM,
     "minSpeed=\"3.402823e+038",
     {"Error: The attribute \"minSpeed\" of <description> is \"3.402823e+038/0x7F7FFFFF\": it must be between 1 and "
      "16384"}},
    {"BubblesOfALeastSpeedAboveTheMost", SCENERY, Changing(BUBBLES, Bubbles("0.6", "90.0", "70.0")), Route::AQUARIUM,
     "minSpeed=\"90.0\"",
     {"Error: The attribute \"maxSpeed\" of <description> is \"70.0\": it must be between \"minSpeed\" and 16384"}},
    {"BubblesOfTheLargestSpeed", SCENERY, Changing(BUBBLES, Bubbles("0.6", "40.0", LARGEST)), Route::AQUARIUM,
     "maxSpeed=\"3.402823e+038",
     {"Error: The attribute \"maxSpeed\" of <description> is \"3.402823e+038/0x7F7FFFFF\": it must be between "
      "\"minSpeed\" and 16384"}},
    {"BubblesOfADenormalPause", SCENERY, Changing(BUBBLES, Bubbles(DENORMAL, "40.0", "70.0")), Route::AQUARIUM,
     "minPause=\"1.401298e-045",
     {"Error: The attribute \"minPause\" of <description> is \"1.401298e-045/0x00000001\": it must be between 0.01 "
      "and 3600"}},
    {"BubblesOfADenormalPeriod", SCENERY, Changing(BUBBLE_PERIOD, "period=\"" + std::string(DENORMAL) + "\""),
     Route::AQUARIUM, "period=\"1.401298e-045",
     {"Error: The attribute \"period\" of <description> is \"1.401298e-045/0x00000001\": it must be between 1 and "
      "16384"}},
    // The other decorations of the scenery.
    {"ACrabsNegativePause", SCENERY, Changing(CRAB, "time=\"1.2\" minPause=\"-2.0\""), Route::AQUARIUM,
     "minPause=\"-2.0\"",
     {"Error: The attribute \"minPause\" of <animation> is \"-2.0\": it must be between 0 and 3600"}},
    {"AHelmetsDenormalEyesTime", SCENERY,
     Changing(HELMET_EYES, "<frame state=\"eyes\" maxTime=\"2.0\" minTime=\"" + std::string(DENORMAL) + "\"/>"),
     Route::AQUARIUM, "minTime=\"1.401298e-045",
     {"Error: The attribute \"minTime\" of <frame> is \"1.401298e-045/0x00000001\": it must be between 0.001 and "
      "3600"}},
    {"AChestsAnimationThatNamesNothing", SCENERY, Changing(CHEST, "openAnimationId=\"chest_opened\""),
     Route::AQUARIUM, "openAnimationId=\"chest_opened\"", {"Error: Resource 'chest_opened' not found"}},
    // The cups' row on the aquarium's panel.
    {"ACupRowOfADenormalStep", AQUARIUM, Changing(CUP_STEP, "stateChangeTime=\"" + std::string(DENORMAL) + "\""),
     Route::AQUARIUM, "stateChangeTime=\"1.401298e-045",
     {"Error: The attribute \"stateChangeTime\" of <CupAnimationControl> is \"1.401298e-045/0x00000001\": it must be "
      "between 0.01 and 3600"}},
    {"ACupOfANegativeChangeTime", AQUARIUM, Changing(CUP_FRAME_CHANGE, "textureChangeTime=\"-0.3\""),
     Route::AQUARIUM, "textureChangeTime=\"-0.3\"",
     {"Error: The attribute \"textureChangeTime\" of <frame> is \"-0.3\": it must be between 0.01 and 3600"}},
    // The comfort devices.
    {"AFilterOfTheLargestFanSpeed", FILTER, Changing(FILTER_OPTION, "angleSpeed=\"" + std::string(LARGEST) + "\""),
     Route::AQUARIUM, "angleSpeed=\"3.402823e+038",
     {"Error: The attribute \"angleSpeed\" of <option> is \"3.402823e+038/0x7F7FFFFF\": it must be between -36000 "
      "and 36000"}},
    {"ACompressorForNothing", COMPRESSOR, Changing(COMPRESSOR_COST, "<cost usual=\"0\" upgraded=\"[upgradeCost]\"/>"),
     Route::AQUARIUM, "<cost usual=\"0\"",
     {"Error: The attribute \"usual\" of <cost> is \"0\": it must be 1 or more"}},
    {"ACompressorOfANegativePrice", COMPRESSOR,
     Changing(COMPRESSOR_COST, "<cost usual=\"-60\" upgraded=\"[upgradeCost]\"/>"), Route::AQUARIUM,
     "<cost usual=\"-60\"", {"Error: The attribute \"usual\" of <cost> is \"-60\": it must be 1 or more"}},
    // A price that the tank's changes fill in is told where they give it, not at the device's <cost>.
    {"ACompressorForNothingInTheTanksChanges", COMFORT_OF_TANK_1,
     Changing("<changes buyCost=\"60\"/>", "<changes buyCost=\"0\"/>"), Route::AQUARIUM,
     "<changes buyCost=\"0\"/>",
     {"Error: The attribute \"usual\" of <cost> is \"0\": it must be 1 or more", "While reading <changes> in \""}},
    {"ACompressorUpgradedForItsPrice", COMPRESSOR, Changing(COMPRESSOR_COST, "<cost usual=\"60\" upgraded=\"60\"/>"),
     Route::AQUARIUM, "<cost usual=\"60\" upgraded=\"60\"/>",
     {"Error: The attribute \"upgraded\" of <cost> is \"60\": it must be above \"usual\""}},
    // The shop's sale of tank 1's fish, read with the main menu: the goldfish costs 20.
    {"ASaleOfIntMinByMinusOne", FISH_DATABASES, Changing(SALE, "<sale mul=\"-107374182\" add=\"-8\" div=\"-1\"/>"),
     Route::MAIN_MENU, "<sale mul=\"-107374182\"",
     {"Error: The value \"sale price for the price 20\" is 2147483648: it must be between 1 and 2147483647"}},
    {"ASaleBeyondTheInts", FISH_DATABASES,
     Changing(SALE, "<sale mul=\"2147483647\" add=\"2147483647\" div=\"1\"/>"), Route::MAIN_MENU,
     "<sale mul=\"2147483647\"",
     {"Error: The value \"sale price for the price 20\" is 45097156587: it must be between 1 and 2147483647"}},
    // Values of the save, each told at its <Variable>.
    {"AStoredCompressorStateOfNoWord", STORAGE_FILE, Storing("1 Compressor", "string", "Bought2"), Route::AQUARIUM,
     "value=\"Bought2\"",
     {"Error: The value \"1 Compressor\" is \"Bought2\": it must be \"None\", \"Bought\" or \"Upgraded\"",
      "While reading <Variable> in \""},
     Stand::SAVE},
    {"AStoredFishLevelOfIntMin", STORAGE_FILE, Storing("1 Fish level", "int", "-2147483648"), Route::AQUARIUM,
     "value=\"-2147483648\"",
     {"Error: The value \"1 Fish level\" is \"-2147483648\": it must be 0 or more", "While reading <Variable> in \""},
     Stand::SAVE},
    // The player's tank and volumes, which the players screen reads as it is built.
    {"AStoredTankThatTheGameLacks", STORAGE_FILE, Storing("Current Tank", "string", "0"), Route::MAIN_MENU,
     "name=\"Current Tank\"",
     {"Error: The value \"Current Tank\" is \"0\": it must be \"1\", \"2\" or \"3\"", "While reading <Variable> in \""},
     Stand::SAVE, nullptr, nullptr, TO_THE_PLAYERS},
    {"AStoredMusicVolumeOfTheLargestFloat", STORAGE_FILE, Storing("Music Volume", "float", LARGEST), Route::MAIN_MENU,
     "value=\"3.402823e+038/0x7F7FFFFF\"",
     {"Error: The value \"Music Volume\" is \"3.402823e+038/0x7F7FFFFF\": it must be between 0 and 1",
      "While reading <Variable> in \""},
     Stand::SAVE, nullptr, nullptr, TO_THE_PLAYERS},
    {"AStoredSoundVolumeOfTheLowestFloat", STORAGE_FILE, Storing("Sound Volume", "float", "-3.402823e+038/0xFF7FFFFF"),
     Route::MAIN_MENU, "value=\"-3.402823e+038/0xFF7FFFFF\"",
     {"Error: The value \"Sound Volume\" is \"-3.402823e+038/0xFF7FFFFF\": it must be between 0 and 1",
      "While reading <Variable> in \""},
     Stand::SAVE, nullptr, nullptr, TO_THE_PLAYERS},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(EconomyExtremes, BrokenDataEndToEndTest, ::testing::ValuesIn(CASES), CaseName<BrokenFile>);

namespace {

using brokendata::BrokenDataRun;

// Money below 0 in the save is told at its place there as the aquarium first reads it. The screens on the
// way commit the player, money and all, so the save keeps the broken value as it was, neither mended nor
// lost, rather than the seeded money the table's runs keep.
TEST_F(BrokenDataRun, StoredMoneyBelowZeroIsToldAtItsPlaceInTheSaveWhichKeepsIt) {
  SeedKeeper();
  const BrokenFile broken{"StoredMoneyBelowZero", STORAGE_FILE, Storing("Money", "int", "-5"), Route::AQUARIUM,
                          "value=\"-5\"", {}, Stand::SAVE};
  const std::string text = BreakCopy(broken);
  ASSERT_EQ(RunCapturingErrors(Route::AQUARIUM), 1) << _errors << Log();
  const std::string sentence = "Error: The value \"Money\" is \"-5\": it must be 0 or more";
  EXPECT_NE(_errors.find(sentence), std::string::npos) << _errors;
  const std::string place = "Storage.xml\", line " + std::to_string(LineOf(text, broken.lineMarker)) + "\n";
  EXPECT_NE(_errors.find(place), std::string::npos) << place << "\n" << _errors;
  EXPECT_EQ(_errors.find("Assertion failed"), std::string::npos) << _errors;
  EXPECT_EQ(StoredValue("Money", KEEPER), "-5");
}

}  // namespace
