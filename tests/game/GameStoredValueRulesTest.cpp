// The rules the game enters for its stored variables: what the sample's scripts and the game store passes,
// and what a later start could not read is refused as it is stored, with the rule of the read.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/GameStoredValueRules.h"
#include "storage/PermanentStorage.h"
#include "storage/StoredValueRules.h"
#include "support/FailureCapture.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

// Gives each test a loaded storage to store into. The rules are not entered here:
// GameControlsEnvironment enters them once for the whole test program.
class GameStoredValueRulesTest : public StorageTest {
 protected:
  void SetUp() override {
    // The override replaces the base's SetUp, so the base has to be called by name, and before the
    // minimal storage is loaded.
    StorageTest::SetUp();
    LoadMinimal();
  }
};

// Builds an element with a name and nothing inside, enough to store a value of the xml type.
ObjectSmartPointer<XmlElement> Element(const char* name) {
  return ObjectSmartPointer<XmlElement>(new XmlElement(name));
}

// The values the sample's scripts and the game's classes store, each of a variable the game reads with a rule.
TEST_F(GameStoredValueRulesTest, WhatTheGameAndItsScriptsStorePasses) {
  // The stores have no expectations of their own: the test is that none of them is refused. Zero
  // and INT_MAX are the two ends of "0 or more".
  PermanentStorage::SetLocalInt("Money", 0);
  PermanentStorage::SetLocalInt("Money", INT_MAX);
  PermanentStorage::SetLocalBool("Want tutorial", true);
  PermanentStorage::SetLocalBool("inLove", false);
  // The tank is stored as a string although it looks like a number; the rule lists the words "1",
  // "2" and "3".
  PermanentStorage::SetLocalString("Current Tank", "1");
  PermanentStorage::SetLocalString("3 Cup", "None");
  PermanentStorage::SetLocalString("1 Cup", "Gold");
  PermanentStorage::SetLocalBool("1 Bronze cup hidden", true);
  PermanentStorage::SetLocalInt("LevelNumber", 1);
  PermanentStorage::SetLocalInt("Lap Number", 0);
  PermanentStorage::SetLocalString("Menu scene", "1");
  // The amounts show that a name may carry a leading number or, like the crystal's, none.
  PermanentStorage::SetLocalInt("1 goldfish amount", 1);
  PermanentStorage::SetLocalInt("crystal amount", 0);
  PermanentStorage::SetLocalInt("1 Waterplant11 amount", 2);
  PermanentStorage::SetLocalString("1 Compressor", "Upgraded");
  PermanentStorage::SetLocalString("1 Feeder", "None");
  PermanentStorage::SetLocalInt("1 Comfort level", 0);
  PermanentStorage::SetLocalFloat("1 Fish indicator value", 0.5f);
  // Unlike an amount, which is refused at -1, this per cent may be negative.
  PermanentStorage::SetLocalInt("1 Fish percent", -20);
  PermanentStorage::SetLocalString("1 Fish percent color", "red");
  // The xml variables accept an element without attributes or children; what the table below
  // refuses for them is a value of another type.
  PermanentStorage::SetLocalXml("1 Aquarium bottom", Element("ZOrderControlState"));
  PermanentStorage::SetLocalXml("Game field", Element("Field"));
  // The limits are inclusive: -7 is the lowest multiplier that passes, while 7.5 is refused below.
  PermanentStorage::SetLocalFloat("Time Multiplier", -7.0f);
  PermanentStorage::SetLocalFloat("Player in game time", 0.0f);
  // The volumes have a rule in both scopes. Here music is stored globally and sound locally, and
  // the table below refuses the opposite pairs.
  PermanentStorage::SetGlobalFloat("Music Volume", 0.8f);
  PermanentStorage::SetLocalFloat("Sound Volume", 0.0f);
  PermanentStorage::SetGlobalBool("dev", false);
  // The script's own variables, and the settings screen's per cent of a volume, keep no rule of the game.
  PermanentStorage::SetLocalInt("Music Volume percent", 80);
  // A name without a rule takes any string, even where a number might be expected.
  PermanentStorage::SetLocalString("visits", "a few");
  // Neither name is stored in this test, so both reads are expected to give back their defaults.
  EXPECT_EQ(PermanentStorage::GetLocalStringOrDef("2 Compressor", "None"), "None");
  EXPECT_EQ(PermanentStorage::GetLocalIntOrDef("2 goldfish amount", 0), 0);
}

// Each kind of rule the game enters, with a value its read would refuse: refused as it is stored.
TEST_F(GameStoredValueRulesTest, AValueALaterStartCouldNotReadIsRefusedAsItIsStored) {
  // Two forms of refusal appear in the rows. A value of the wrong type is told with its type, and
  // the rule then names the type it wants: "lots" and 5.5 for Money give "it must be an int 0 or
  // more". A value of the right type but out of range is told without it: INT_MIN gives "it must
  // be 0 or more". Types are not converted, so the int 1 is no bool. Several rows sit one step
  // past a limit, such as 196 where 195 is the highest.
  const struct {
    // The store is kept as a function so that building the table stores nothing; each one runs
    // inside the capture in the loop.
    std::function<void()> store;
    std::string told;
  } rows[] = {
      {[] { PermanentStorage::SetLocalString("Money", "lots"); },
       "Error: The value \"Money\" is the string \"lots\": it must be an int 0 or more"},
      {[] { PermanentStorage::SetLocalFloat("Money", 5.5f); },
       "Error: The value \"Money\" is the float 5.5: it must be an int 0 or more"},
      {[] { PermanentStorage::SetLocalInt("Money", INT_MIN); },
       "Error: The value \"Money\" is -2147483648: it must be 0 or more"},
      {[] { PermanentStorage::SetLocalInt("1 hippocampus amount", -1); },
       "Error: The value \"1 hippocampus amount\" is -1: it must be 0 or more"},
      {[] { PermanentStorage::SetLocalInt("Aquarium money shown", -1); },
       "Error: The value \"Aquarium money shown\" is -1: it must be 0 or more"},
      {[] { PermanentStorage::SetLocalString("1 Compressor", "Bought9"); },
       "Error: The value \"1 Compressor\" is \"Bought9\": it must be \"None\", \"Bought\" or \"Upgraded\""},
      {[] { PermanentStorage::SetLocalString("2 Thermoregulator", "none"); },
       "Error: The value \"2 Thermoregulator\" is \"none\": it must be \"None\", \"Bought\" or \"Upgraded\""},
      {[] { PermanentStorage::SetLocalString("1 Aquarium bottom", "<<<not xml"); },
       "Error: The value \"1 Aquarium bottom\" is the string \"<<<not xml\": it must be an xml element, which "
       "only the game stores"},
      {[] { PermanentStorage::SetLocalInt("Game field", 0); },
       "Error: The value \"Game field\" is the int 0: it must be an xml element, which only the game stores"},
      {[] { PermanentStorage::SetLocalString("Current Tank", "4"); },
       "Error: The value \"Current Tank\" is \"4\": it must be \"1\", \"2\" or \"3\""},
      {[] { PermanentStorage::SetLocalString("Menu scene", "1001"); },
       "Error: The value \"Menu scene\" is \"1001\": it must be a scene's number from 1 to 1000"},
      {[] { PermanentStorage::SetLocalInt("1 Beauty level", -1); },
       "Error: The value \"1 Beauty level\" is -1: it must be 0 or more"},
      {[] { PermanentStorage::SetLocalString("1 Cup", "Platinum"); },
       "Error: The value \"1 Cup\" is \"Platinum\": it must be \"None\", \"Bronze\", \"Silver\" or \"Gold\""},
      {[] { PermanentStorage::SetLocalInt("LevelNumber", 0); },
       "Error: The value \"LevelNumber\" is 0: it must be between 1 and 1000000"},
      {[] { PermanentStorage::SetLocalInt("Lap Number", -1); },
       "Error: The value \"Lap Number\" is -1: it must be between 0 and 1000000"},
      {[] { PermanentStorage::SetLocalInt("silverCountInt", 196); },
       "Error: The value \"silverCountInt\" is 196: it must be between 0 and 195"},
      {[] { PermanentStorage::SetLocalInt("levelMoney", -5); },
       "Error: The value \"levelMoney\" is -5: it must be between 0 and 1000000000"},
      {[] { PermanentStorage::SetLocalFloat("Time Multiplier", 7.5f); },
       "Error: The value \"Time Multiplier\" is 7.5: it must be between -7 and 7"},
      {[] { PermanentStorage::SetLocalFloat("Player in game time", -1.0f); },
       "Error: The value \"Player in game time\" is -1: it must be between 0 and 1000000000"},
      {[] { PermanentStorage::SetLocalInt("Want tutorial", 1); },
       "Error: The value \"Want tutorial\" is the int 1: it must be a bool"},
      {[] { PermanentStorage::SetGlobalFloat("Sound Volume", 1.5f); },
       "Error: The value \"Sound Volume\" is 1.5: it must be between 0 and 1"},
      {[] { PermanentStorage::SetLocalString("Music Volume", "loud"); },
       "Error: The value \"Music Volume\" is the string \"loud\": it must be a float between 0 and 1"},
      {[] { PermanentStorage::SetGlobalString("dev", "yes"); },
       "Error: The value \"dev\" is the string \"yes\": it must be a bool"},
  };
  for (const auto& row : rows) {
    // The whole head of the report is compared, so a change of wording in a rule has to be made
    // here too. A store that passed would not give the expected text, and the remaining rows would
    // still be checked.
    EXPECT_EQ(testsupport::CaptureFailure(row.store).Head(), row.told);
  }
}

// The program enters the rules once; entering them again leaves the same rules.
TEST_F(GameStoredValueRulesTest, RegisteringTheRulesASecondTimeChangesNothing) {
  // The environment has already entered the rules, so this is the second time.
  RegisterGameStoredValueRules();
  // The refusal must read exactly as it does after one registration, as in the table above.
  EXPECT_EQ(testsupport::CaptureFailure([] { PermanentStorage::SetLocalString("1 Compressor", "x"); }).Head(),
            "Error: The value \"1 Compressor\" is \"x\": it must be \"None\", \"Bought\" or \"Upgraded\"");
  // This rule belongs to the local scope alone: looking the same name up among the global rules
  // finds nothing, and a second registration must not add it there.
  EXPECT_EQ(StoredValueRules::Find<Global>("1 Compressor"), nullptr);
}

}  // namespace
