// The rules of stored variables: the names a pattern stands for, and stores that break a variable's rule,
// refused in words whoever makes them while the variable keeps what it held.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "core/DataBounds.h"
#include "core/Float.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"
#include "storage/StoredValueRules.h"
#include "support/FailureCapture.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

enum Device { NONE, BOUGHT, UPGRADED };
// The rule accepts just these words, and its refusal lists them in the order of this table:
// "None", "Bought" or "Upgraded".
constexpr DataWord<Device> DEVICE_WORDS[] = {{"None", NONE}, {"Bought", BOUGHT}, {"Upgraded", UPGRADED}};

// A storage with a few rules of each form, and a player who holds good values of them.
class StoredValueRulesTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // The rules are reached through static calls and outlive a single test, so the table is
    // emptied before this fixture enters its own, and again in TearDown so that later tests do not
    // meet them.
    StoredValueRules::Clear();
    LoadMinimal();
    // Rules are entered before the values below are stored, so the starting values pass through
    // them as well: 40 is at least 0, "Bought" is one of the words, "2" lies within 1 to 3.
    StoredValueRules::Enter(StoredScope::LOCAL, "Money", StoredValueRule::Int(AtLeast(0)));
    StoredValueRules::Enter(StoredScope::LOCAL, "* amount", StoredValueRule::Int(AtLeast(0)));
    StoredValueRules::Enter(StoredScope::LOCAL, "<n> Compressor", StoredValueRule::Words(DEVICE_WORDS));
    StoredValueRules::Enter(StoredScope::LOCAL, "<n> Aquarium bottom",
                            StoredValueRule::OfKind(PermanentValue::XML_TYPE));
    // The variable holds text, not an int: "2" is stored with SetLocalString, and SetLocalInt with
    // 2 is refused. The first argument is the wording that the refusal repeats before "from 1 to
    // 3".
    StoredValueRules::Enter(StoredScope::LOCAL, "Scene", StoredValueRule::NumberText("a scene's number", 1, 3));
    StoredValueRules::Enter(StoredScope::LOCAL, "Tutorial", StoredValueRule::OfKind(PermanentValue::BOOL_TYPE));
    // BOTH makes one rule hold for the global variable and the player's own; the rows below break
    // it once in each scope, with 2 and with NaN.
    StoredValueRules::Enter(StoredScope::BOTH, "Music Volume", StoredValueRule::Float(bounds::VOLUME));
    PermanentStorage::SetLocalInt("Money", 40);
    PermanentStorage::SetLocalString("1 Compressor", "Bought");
    PermanentStorage::SetLocalXml("1 Aquarium bottom", ObjectSmartPointer<XmlElement>(new XmlElement("Tank")));
    PermanentStorage::SetLocalString("Scene", "2");
    PermanentStorage::SetLocalBool("Tutorial", true);
    PermanentStorage::SetGlobalFloat("Music Volume", 0.5f);
  }
  void TearDown() override {
    StoredValueRules::Clear();
    StorageTest::TearDown();
  }

  // The player's values of the rules above, as the save would write them.
  static std::string Held() {
    // Joins the values into one string, so that comparing it before and after a store shows a
    // change in any of them. "2 goldfish amount" is not stored by SetUp and stands as "-"; were a
    // refused count stored after all, the dash would give way to it.
    std::string held;
    for (const char* name : {"Money", "1 Compressor", "1 Aquarium bottom", "Scene", "Tutorial", "2 goldfish amount"}) {
      const auto& variables = PermanentStorage::GetActivePlayerVariables()._variables;
      // Looks the name up in the map itself: find adds no entry, and a name that is not defined
      // can be told apart from one that holds a value.
      const auto i = variables.find(name);
      held += std::string(name) + "=" + (i == variables.end() ? "-" : i->second.ValueText()) + ";";
    }
    return held + "global Music Volume=" + Float::ToString(PermanentStorage::GetGlobalFloat("Music Volume"));
  }
};

// The rows fix the edges of the two placeholders. "<n>" takes one or more digits and nothing else,
// so "12 Compressor" fits and "1a Compressor" does not. "*" takes at least one character and may
// span spaces, so "1 goldfish amount" fits "* amount" while " amount" does not. The pattern has to
// cover the name to its end, which is why "crystal amounts" fails.
TEST(StoredValuePatterns, APatternFitsTheNamesItStandsFor) {
  const struct {
    const char* pattern;
    const char* name;
    bool fits;
  } rows[] = {
      {"Money", "Money", true},
      {"Money", "money", false},
      {"Money", "Money ", false},
      {"<n> Compressor", "1 Compressor", true},
      {"<n> Compressor", "12 Compressor", true},
      {"<n> Compressor", " Compressor", false},
      {"<n> Compressor", "a Compressor", false},
      {"<n> Compressor", "1a Compressor", false},
      {"<n> Compressor", "1 Compressor context help", false},
      {"* amount", "1 goldfish amount", true},
      {"* amount", "crystal amount", true},
      {"* amount", " amount", false},
      {"* amount", "amount", false},
      {"* amount", "crystal amounts", false},
      {"<n> * cup hidden", "1 Bronze cup hidden", true},
      {"<n> * cup hidden", "1 x cup hidden", true},
      {"<n> * cup hidden", "1  cup hidden", false},
      {"<n> * cup hidden", "1 cup hidden", false},
      {"<n> * percent", "3 Fish percent", true},
      {"<n> * percent", "3 Fish percent color", false},
  };
  for (const auto& row : rows) {
    // Fits takes the name first and the pattern second, the reverse of the order in the rows.
    EXPECT_EQ(StoredValueRules::Fits(row.name, row.pattern), row.fits) << row.pattern << " / " << row.name;
  }
}

// Whatever stores it (a script's call, the engine's own code, a view, a default), a value that breaks its
// variable's rule is told with the variable, the value and the rule, and nothing is stored.
TEST_F(StoredValueRulesTest, AStoreThatBreaksItsVariablesRuleIsToldAndChangesNothing) {
  // Taken once, before the first row: each refused store has to leave this same text, so no row
  // depends on the ones before it.
  const std::string before = Held();
  // Each row holds a label for the failure output, the store to try and the start of the message
  // expected. A value of the wrong kind is told with its kind ("the float 5.5"), one of the right
  // kind but out of range by itself ("-3"), and the rule is worded to match.
  const struct {
    const char* what;
    std::function<void()> store;
    std::string told;
  } rows[] = {
      {"a word for a number", [] { PermanentStorage::SetLocalString("Money", "lots"); },
       "Error: The value \"Money\" is the string \"lots\": it must be an int 0 or more"},
      {"the least int", [] { PermanentStorage::SetLocalInt("Money", INT_MIN); },
       "Error: The value \"Money\" is -2147483648: it must be 0 or more"},
      {"a float for an int", [] { PermanentStorage::SetLocalFloat("Money", 5.5f); },
       "Error: The value \"Money\" is the float 5.5: it must be an int 0 or more"},
      {"a bool for an int", [] { PermanentStorage::SetLocalBool("Money", true); },
       "Error: The value \"Money\" is the bool true: it must be an int 0 or more"},
      {"an element for an int",
       [] { PermanentStorage::SetLocalXml("Money", ObjectSmartPointer<XmlElement>(new XmlElement("Money"))); },
       "Error: The value \"Money\" is an xml element: it must be an int 0 or more"},
      {"a count of a pattern below 0", [] { PermanentStorage::SetLocalInt("2 goldfish amount", -1); },
       "Error: The value \"2 goldfish amount\" is -1: it must be 0 or more"},
      {"a word that is none of the words", [] { PermanentStorage::SetLocalString("1 Compressor", "Bought9"); },
       "Error: The value \"1 Compressor\" is \"Bought9\": it must be \"None\", \"Bought\" or \"Upgraded\""},
      {"a number for a word", [] { PermanentStorage::SetLocalInt("7 Compressor", 1); },
       "Error: The value \"7 Compressor\" is the int 1: it must be \"None\", \"Bought\" or \"Upgraded\""},
      {"a text for an element", [] { PermanentStorage::SetLocalString("1 Aquarium bottom", "<<<not xml"); },
       "Error: The value \"1 Aquarium bottom\" is the string \"<<<not xml\": it must be an xml element, which only "
       "the game stores"},
      {"a scene beyond the scenes", [] { PermanentStorage::SetLocalString("Scene", "4"); },
       "Error: The value \"Scene\" is \"4\": it must be a scene's number from 1 to 3"},
      {"a scene with a leading zero", [] { PermanentStorage::SetLocalString("Scene", "01"); },
       "Error: The value \"Scene\" is \"01\": it must be a scene's number from 1 to 3"},
      {"a scene as an int", [] { PermanentStorage::SetLocalInt("Scene", 2); },
       "Error: The value \"Scene\" is the int 2: it must be a scene's number from 1 to 3"},
      {"a text for a bool", [] { PermanentStorage::SetLocalString("Tutorial", "yes"); },
       "Error: The value \"Tutorial\" is the string \"yes\": it must be a bool"},
      {"a volume above 1 globally", [] { PermanentStorage::SetGlobalFloat("Music Volume", 2.0f); },
       "Error: The value \"Music Volume\" is 2: it must be between 0 and 1"},
      {"a volume of NaN for the player", [] { PermanentStorage::SetLocalFloat("Music Volume", std::nanf("")); },
       "Error: The value \"Music Volume\" is nan: it must be between 0 and 1"},
      {"through a view",
       [] { ObjectSmartPointer<Variable<int>>(new PermanentVariable<Local, int>("Money"))->SetValue(-3); },
       "Error: The value \"Money\" is -3: it must be 0 or more"},
      {"a default of an undefined count", [] { PermanentStorage::GetLocalIntOrDef("3 goldfish amount", -1); },
       "Error: The value \"3 goldfish amount\" is -1: it must be 0 or more"},
      {"a default of another kind", [] { PermanentStorage::GetLocalStringOrDef("4 Compressor", "Sold"); },
       "Error: The value \"4 Compressor\" is \"Sold\": it must be \"None\", \"Bought\" or \"Upgraded\""},
      {"a default element for a word",
       [] {
         // The name is not defined, so the read would take its default; the default is held to the
         // rule of "<n> Compressor" like a value that is stored directly.
         PermanentStorage::GetLocalXmlOrDef("5 Compressor", ObjectSmartPointer<XmlElement>(new XmlElement("x")));
       },
       "Error: The value \"5 Compressor\" is an xml element: it must be \"None\", \"Bought\" or \"Upgraded\""},
      {"a ruled read's default", [] { PermanentStorage::GetOrDef<Local>("6 goldfish amount", -2, AtLeast(0)); },
       "Error: The value \"6 goldfish amount\" is -2: it must be 0 or more"},
  };
  for (const auto& row : rows) {
    // CaptureFailure runs the store inside a catch scope, so the report arrives as an exception
    // and the loop can go on. Head() cuts the message at its first blank line, which keeps the
    // source file and line out of the comparison.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure(row.store);
    EXPECT_EQ(failure.Head(), row.told) << row.what;
    EXPECT_EQ(Held(), before) << row.what;
    // Held() does not list these names. They belong to the rows that read with a default, and a
    // refused default must not leave its variable defined.
    for (const char* name : {"3 goldfish amount", "4 Compressor", "5 Compressor", "6 goldfish amount"}) {
      EXPECT_FALSE(PermanentStorage::IsLocalNameDefined(name)) << row.what;
    }
  }
  // Outside a catch scope the report ends the game before anything is stored.
  EXPECT_EXIT(PermanentStorage::SetLocalString("Money", "lots"), ::testing::ExitedWithCode(1),
              "Error: The value \"Money\" is the string \"lots\": it must be an int 0 or more");
}

// Undefining a variable frees its name of nothing: defining it again is a store like any other.
TEST_F(StoredValueRulesTest, AVariableUndefinedKeepsItsRuleForTheNextStore) {
  // Removes the variable but not its rule, which is kept apart under the name; the float 5.5 is
  // therefore refused just as it was while Money was defined.
  PermanentStorage::UndefLocalName("Money");
  const testsupport::ReportedFailure failure =
      testsupport::CaptureFailure([] { PermanentStorage::SetLocalFloat("Money", 5.5f); });
  EXPECT_EQ(failure.Head(), "Error: The value \"Money\" is the float 5.5: it must be an int 0 or more");
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Money"));
  // 0 is the least value that AtLeast(0) lets through, so this also shows that the limit itself is
  // allowed.
  PermanentStorage::SetLocalInt("Money", 0);
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 0);
}

// A value that keeps the rule is stored, by every route; a variable no rule names takes any kind, and a rule
// holds in its own scope only.
TEST_F(StoredValueRulesTest, AValueThatKeepsTheRuleAndAVariableOfNoRuleAreStored) {
  // The two ends of the range: the rule sets no upper limit, so even INT_MAX is stored, and 0 is
  // the lowest value it takes.
  PermanentStorage::SetLocalInt("Money", INT_MAX);
  PermanentStorage::SetLocalInt("Money", 0);
  PermanentStorage::SetLocalString("1 Compressor", "Upgraded");
  PermanentStorage::SetLocalString("Scene", "3");
  PermanentStorage::SetLocalFloat("Music Volume", 1.0f);
  PermanentStorage::SetLocalXml("2 Aquarium bottom", ObjectSmartPointer<XmlElement>(new XmlElement("Tank")));
  // The default keeps the rule this time, so the read of an undefined name gives it back instead
  // of reporting.
  EXPECT_EQ(PermanentStorage::GetLocalIntOrDef("9 goldfish amount", 0), 0);
  EXPECT_EQ(PermanentStorage::GetLocalStringOrDef("9 Compressor", "None"), "None");
  // The view writes to the same variable that PermanentStorage reads by name, so the 12 shows up
  // in GetLocalInt.
  ObjectSmartPointer<Variable<int>>(new PermanentVariable<Local, int>("Money"))->SetValue(12);
  EXPECT_EQ(PermanentStorage::GetLocalInt("Money"), 12);
  // The rules for Money and "<n> Compressor" were entered for LOCAL, so the global variables of
  // the same names take values that the player's would refuse.
  PermanentStorage::SetGlobalString("Money", "lots");
  PermanentStorage::SetGlobalString("1 Compressor", "Bought9");
  // No name or pattern entered in SetUp fits "visits", so it may even change kind, from a string
  // to an int.
  PermanentStorage::SetLocalString("visits", "many");
  PermanentStorage::SetLocalInt("visits", 3);
  EXPECT_EQ(PermanentStorage::GetLocalInt("visits"), 3);
  EXPECT_EQ(PermanentStorage::GetGlobalString("Money"), "lots");
}

// A rule entered again replaces the one before it; a name entered as it stands goes before a pattern.
TEST_F(StoredValueRulesTest, TheLastRuleEnteredForANameHolds) {
  StoredValueRules::Enter(StoredScope::LOCAL, "Scene", StoredValueRule::NumberText("a scene's number", 1, 5));
  // "5" lies outside the 1 to 3 of SetUp and is accepted only if the new range of 1 to 5 has taken
  // its place.
  PermanentStorage::SetLocalString("Scene", "5");
  // This name also fits "* amount", which demands an int; storing "none" works only if the exact
  // name is preferred.
  StoredValueRules::Enter(StoredScope::LOCAL, "crystal amount", StoredValueRule::OfKind(PermanentValue::STRING_TYPE));
  PermanentStorage::SetLocalString("crystal amount", "none");
  EXPECT_EQ(PermanentStorage::GetLocalString("crystal amount"), "none");
  // With the "2 " in front the exact entry no longer applies, and the search falls back to the
  // pattern "* amount" and its int rule. The assertion comes first because the next line
  // dereferences the pointer.
  ASSERT_NE(StoredValueRules::Find<Local>("2 crystal amount"), nullptr);
  EXPECT_EQ(StoredValueRules::Find<Local>("2 crystal amount")->Kind(), PermanentValue::INT_TYPE);
  // The pattern was entered for LOCAL only, so the global scope finds no rule and gets a null
  // pointer.
  EXPECT_EQ(StoredValueRules::Find<Global>("2 crystal amount"), nullptr);
}

}  // namespace
