// End-to-end runs on copies of the sample data whose start script stores what a later start could not read
// (a word for the money, a device state of no word, a text for the tank's layout) or misuses the players (a
// name with a NUL, a player made twice, renamed when missing or onto another), then commits: each call is
// refused at its line with code 1 and words that name the variable, the value and the rule, and the save
// stays as it was. A player's name with a NUL in the save is told at its place when the save is read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BrokenDataRun.h"
#include "StorageText.h"

using brokendata::BrokenDataEndToEndTest;

namespace {

using namespace brokendata;

const char* const START_SCRIPT = "start.lua";

// The start script with the calls in place of its count of visits, a line that every start runs once the
// player's variables are defined, followed by a commit that would save what they stored.
std::function<std::string(const std::string&)> Calling(const std::string& calls) {
  return [calls](const std::string& text) {
    return Replaced(text, "PermanentStorage.SetLocalInt(\"visits\",",
                    calls + " PermanentStorage.Commit()\n--");
  };
}

// A row of a call that the storage refuses: the case, the calls, the call's text (the line the report names)
// and the first line of the report.
BrokenFile Refused(const char* name, const std::string& calls, const std::string& call, const std::string& told) {
  return {name, START_SCRIPT, Calling(calls), Route::MAIN_MENU, call, {"Error: " + told + "\n"}};
}

const BrokenFile REFUSED[] = {
    Refused("AWordForTheMoney", "PermanentStorage.SetLocalString(\"Money\", \"lots\")",
            "SetLocalString(\"Money\", \"lots\")",
            "The value \"Money\" is the string \"lots\": it must be an int 0 or more"),
    Refused("AFloatForTheMoneyUndefinedFirst",
            "PermanentStorage.UndefLocalName(\"Money\") PermanentStorage.SetLocalFloat(\"Money\", 5.5)",
            "SetLocalFloat(\"Money\", 5.5)", "The value \"Money\" is the float 5.5: it must be an int 0 or more"),
    Refused("TheLeastIntForTheMoney", "PermanentStorage.SetLocalInt(\"Money\", -2147483648)",
            "SetLocalInt(\"Money\", -2147483648)", "The value \"Money\" is -2147483648: it must be 0 or more"),
    Refused("ADeviceStateOfNoWord", "PermanentStorage.SetLocalString(\"1 Compressor\", \"Bought9\")",
            "SetLocalString(\"1 Compressor\", \"Bought9\")",
            "The value \"1 Compressor\" is \"Bought9\": it must be \"None\", \"Bought\" or \"Upgraded\""),
    Refused("ATextForTheTanksLayout", "PermanentStorage.SetLocalString(\"1 Aquarium bottom\", \"<<<not xml\")",
            "SetLocalString(\"1 Aquarium bottom\", \"<<<not xml\")",
            "The value \"1 Aquarium bottom\" is the string \"<<<not xml\": it must be an xml element, which only "
            "the game stores"),
    Refused("APlayerNamedWithANul", "PermanentStorage.CreatePlayer(\"a\\0b\")", "CreatePlayer(\"a\\0b\")",
            "The player's name is \"a\\0b\": it must be 1 to 100 characters, none of them a control character"),
    Refused("APlayerMadeTwice", "PermanentStorage.CreatePlayer(\"Keeper\")", "CreatePlayer(\"Keeper\")",
            "Player name \"Keeper\" is used twice"),
    Refused("ARenameOfAMissingPlayer", "PermanentStorage.RenamePlayer(\"Nobody\", \"Somebody\")",
            "RenamePlayer(\"Nobody\", \"Somebody\")", "Player Nobody not found"),
    Refused("ARenameOntoAnotherPlayer",
            "PermanentStorage.CreatePlayer(\"Zed\") PermanentStorage.RenamePlayer(\"Keeper\", \"Zed\")",
            "RenamePlayer(\"Keeper\", \"Zed\")", "Player name \"Zed\" is used twice"),
};

class RefusedStoreEndToEndTest : public BrokenDataRun, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(RefusedStoreEndToEndTest, TheCallIsRefusedAtItsLineAndTheSaveStaysAsItWas) {
  const BrokenFile& row = GetParam();
  SeedKeeper();
  const std::string seeded = Storage();
  const std::string script = BreakCopy(row);
  const int line = LineOf(script, row.lineMarker);
  ASSERT_GT(line, 0) << row.lineMarker;

  ASSERT_EQ(RunCapturingErrors(DriveTo(row)), 1) << _errors << Log();
  for (const std::string& part : row.reported) {
    EXPECT_NE(_errors.find(part), std::string::npos) << part << "\n" << _errors;
  }
  const std::string place = "While running the script \"start.lua\", line " + std::to_string(line) + "\n";
  EXPECT_NE(_errors.find(place), std::string::npos) << place << _errors;
  EXPECT_EQ(_errors.find("Assertion failed"), std::string::npos) << "a bare check:\n" << _errors;
  EXPECT_EQ(Storage(), seeded) << "the refused call or the commit after it reached the save";
}

INSTANTIATE_TEST_SUITE_P(EachRefusedCall, RefusedStoreEndToEndTest, ::testing::ValuesIn(REFUSED),
                         CaseName<BrokenFile>);

// What the save holds that no start could take. A player's name that it holds with a NUL ("&#0;") could be
// neither listed nor chosen: it is told at its <Player> when the save is read, before any screen.
const BrokenFile SAVED[] = {
    {"APlayerNamedWithANulInTheSave", "Storage.xml",
     [](const std::string& text) { return Replaced(text, "<Player name=\"Keeper\"", "<Player name=\"Kee&#0;per\""); },
     Route::START, "name=\"Kee&#0;per\"",
     {"Error: The attribute \"name\" of <Player> is \"Kee\\0per\": it must be 1 to 100 characters, none of them a "
      "control character\n",
      "While reading <Player> in \""},
     Stand::SAVE},
    // A global the game reads without a default, left out of the save by hand: told at the save's globals.
    {"AGlobalTheGameNeedsLeftOutOfTheSave", "Storage.xml",
     [](const std::string& text) {
       std::string broken = text;
       return gamerun::EditStorage(broken, [](WeakObjectSmartPointer<XmlElement> root) {
         WeakObjectSmartPointer<XmlElement> variable = gamerun::OwnVariable(root, gamerun::GLOBALS, "Music Volume");
         variable->MarkAllVisited();
         variable->Remove();
         return true;
       }) ? broken : text;
     },
     Route::MAIN_MENU, "<Globals>",
     {"Error: Float variable Music Volume does not exist\n", "While reading <Globals> in \""}, Stand::SAVE, nullptr,
     nullptr, gamerun::TO_THE_GALLERY + gamerun::ClickLink(1, gamerun::PLAYERS_LINK_Y) + gamerun::ScreenShown("players")},
};

INSTANTIATE_TEST_SUITE_P(EachSavedName, BrokenDataEndToEndTest, ::testing::ValuesIn(SAVED), CaseName<BrokenFile>);

}  // namespace
