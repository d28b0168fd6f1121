// The sweep's script-call cases (tests/e2e/sweep): the calls each entry of the interface gets, the block
// of lines each is written as, and the line it counts as its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SweepScripts.h"

namespace {

using namespace sweep;

// Each inner list of overloads holds the parameter types of one way to call the member. An empty
// outer list means that the parameters are unknown, while a list holding one empty list means a
// call that takes none.
ScriptEntry Entry(ScriptEntry::Form form, const std::string& owner, const std::string& member,
                  std::vector<std::vector<std::string>> overloads) {
  ScriptEntry entry;
  entry.form = form;
  entry.owner = owner;
  entry.member = member;
  entry.overloads = std::move(overloads);
  return entry;
}

const ScriptPlace START = {"start.lua", 0, 1, Drive::START};

// Every case of the entries at START, as "<label>: <call> @<line>".
std::vector<std::string> Calls(const std::vector<ScriptEntry>& entries) {
  std::vector<std::string> calls;
  // The finder is asked for a place for an entry. It fills in the place and returns true when
  // there is one, so here every entry is reachable at START.
  for (const Case& c : ScriptCallCasesOf(entries, [](const ScriptEntry&, ScriptPlace& place) {
         place = START;
         return true;
       })) {
    calls.push_back(c.label + ": " + c.value + " @" + std::to_string(c.line));
  }
  return calls;
}

// While one place gets the wrong kinds, the other keeps a fitting value: "sweep" for the string, 1
// for the int. The string's place skips the text, as that is its own kind. The int's place skips
// only an ordinary number: the largest int, NaN (0/0) and inf (1/0) are still tried. That makes
// six and seven calls, then one with the last argument dropped and one with an extra 1.
TEST(SweepScriptsTest, AFunctionTakesEachWrongKindInEachPlaceButItsOwnThenTooFewAndTooMany) {
  using F = ScriptEntry::Form;
  EXPECT_EQ(Calls({Entry(F::FUNCTION, "PermanentStorage", "SetGlobalInt", {{"std::string const&", "int"}})}),
            (std::vector<std::string>{
                "#1 nil: PermanentStorage.SetGlobalInt(nil, 1) @1",
                "#1 a boolean: PermanentStorage.SetGlobalInt(true, 1) @1",
                "#1 a table: PermanentStorage.SetGlobalInt({}, 1) @1",
                "#1 the largest int: PermanentStorage.SetGlobalInt(2147483647, 1) @1",
                "#1 NaN: PermanentStorage.SetGlobalInt(0/0, 1) @1",
                "#1 inf: PermanentStorage.SetGlobalInt(1/0, 1) @1",
                "#2 nil: PermanentStorage.SetGlobalInt(\"sweep\", nil) @1",
                "#2 a boolean: PermanentStorage.SetGlobalInt(\"sweep\", true) @1",
                "#2 a text: PermanentStorage.SetGlobalInt(\"sweep\", \"sweep\") @1",
                "#2 a table: PermanentStorage.SetGlobalInt(\"sweep\", {}) @1",
                "#2 the largest int: PermanentStorage.SetGlobalInt(\"sweep\", 2147483647) @1",
                "#2 NaN: PermanentStorage.SetGlobalInt(\"sweep\", 0/0) @1",
                "#2 inf: PermanentStorage.SetGlobalInt(\"sweep\", 1/0) @1",
                "too few: PermanentStorage.SetGlobalInt(\"sweep\") @1",
                "too many: PermanentStorage.SetGlobalInt(\"sweep\", 1, 1) @1",
            }));
}

// With no parameter list there is no own kind to skip, so all seven kinds are tried, the text
// among them. No call has too many arguments, since the right number is not known. An empty owner
// leaves out the dot before the name.
TEST(SweepScriptsTest, AFunctionOfUnknownParametersTakesEachKindAloneAndNone) {
  EXPECT_EQ(Calls({Entry(ScriptEntry::Form::FUNCTION, "", "error", {})}),
            (std::vector<std::string>{"#1 nil: error(nil) @1", "#1 a boolean: error(true) @1",
                                      "#1 a text: error(\"sweep\") @1", "#1 a table: error({}) @1",
                                      "#1 the largest int: error(2147483647) @1", "#1 NaN: error(0/0) @1",
                                      "#1 inf: error(1/0) @1", "too few: error() @1"}));
}

TEST(SweepScriptsTest, AMethodIsCalledOnAnObjectMadeByTheNarrowestConstructorOrFoundAmongTheGlobals) {
  using F = ScriptEntry::Form;
  // Spline has a constructor entry without parameters, so its method is called on Spline().
  // SoundSystem and LayerObject have none and must be found at run time.
  const std::vector<ScriptEntry> entries = {
      Entry(F::CONSTRUCTOR, "Spline", "Spline", {{}}),
      Entry(F::METHOD, "Spline", "getFrame", {{"int", "custom [float]"}}),
      Entry(F::METHOD, "SoundSystem", "SetMusicVolume", {{"int"}}),
      Entry(F::FIELD, "LayerObject", "x", {}),
  };
  const std::vector<Case> cases = ScriptCallCasesOf(entries, [](const ScriptEntry&, ScriptPlace& place) {
    place = START;
    return true;
  });
  // Gives the changed script with the case's line behind it, or "none" when no case has that
  // element and label, so that a missing case shows up in the failed comparison.
  const auto find = [&cases](const std::string& element, const std::string& label) {
    for (const Case& c : cases) {
      if (c.element == element && c.label == label) {
        return Apply(c, "-- the script\n") + "@" + std::to_string(c.line);
      }
    }
    return std::string("none");
  };
  EXPECT_EQ(find("Spline", "too many"), "Spline(1)\n-- the script\n@1");
  EXPECT_EQ(find("Spline:getFrame", "#1 the largest int"),
            "local sweepSelf = Spline()\nsweepSelf:getFrame(2147483647, 0.5)\n-- the script\n@2");
  EXPECT_EQ(find("SoundSystem:SetMusicVolume", "#1 a text"),
            FinderLine() + "local sweepSelf = sweepFind(\"SoundSystem\", _G, 0)\nif sweepSelf == nil then "
                           "WriteToLog(\"" + NO_OBJECT_HERE + "SoundSystem\") return end\n"
                           "sweepSelf:SetMusicVolume(\"sweep\")\n-- the script\n@4");
  // A field is tested by assigning to it, so its label has no "#1" in front.
  EXPECT_EQ(find("LayerObject.x", "inf"),
            FinderLine() + "local sweepSelf = sweepFind(\"LayerObject\", _G, 0)\nif sweepSelf == nil then "
                           "WriteToLog(\"" + NO_OBJECT_HERE + "LayerObject\") return end\n"
                           "sweepSelf.x = 1/0\n-- the script\n@4");
}

// The finder returns false here, and an entry without a place is dropped rather than written to
// some default script.
TEST(SweepScriptsTest, AClassThatNoScriptReachesMakesNoCase) {
  const std::vector<ScriptEntry> entries = {Entry(ScriptEntry::Form::METHOD, "LayerSet", "getLayer", {{"std::string"}})};
  EXPECT_TRUE(ScriptCallCasesOf(entries, [](const ScriptEntry&, ScriptPlace&) { return false; }).empty());
}

TEST(SweepScriptsTest, TheSavesMisusesArePlacedAtTheCallThatMisuses) {
  const ScriptPlace menu = {"mult.lua", 5, 3, Drive::MENU};
  std::vector<std::string> described;
  for (const Case& c : SaveMisuseCasesOf(menu)) {
    described.push_back(c.Name() + " = " + Apply(c, "12345rest"));
  }
  EXPECT_EQ(described,
            (std::vector<std::string>{
                "mult.lua:4 PermanentStorage.CreatePlayer player made twice = 12345PermanentStorage.CreatePlayer("
                "\"Sweep\")\nPermanentStorage.CreatePlayer(\"Sweep\")\nrest",
                "mult.lua:3 PermanentStorage.RenamePlayer player renamed when missing = 12345PermanentStorage."
                "RenamePlayer(\"Sweep Missing\", \"Sweep\")\nrest",
                "mult.lua:4 PermanentStorage.RenamePlayer player renamed onto another = 12345PermanentStorage."
                "CreatePlayer(\"Sweep\")\nPermanentStorage.RenamePlayer(\"Sweep\", PermanentStorage."
                "GetActivePlayerName())\nrest",
                "mult.lua:3 PermanentStorage.CreatePlayer player named with a zero byte = 12345PermanentStorage."
                "CreatePlayer(\"Sweep\\0Nul\")\nrest",
                "mult.lua:3 PermanentStorage.RenamePlayer player renamed with a zero byte = 12345PermanentStorage."
                "RenamePlayer(PermanentStorage.GetActivePlayerName(), \"Sweep\\0Nul\")\nrest",
            }));
}

TEST(SweepScriptsTest, TheObjectProbeWritesWhatItFindsWithItsPlace) {
  const std::string probe = ObjectProbe({"SoundSystem", "LayerObject"}, "mult.lua");
  // The finder's line has to open the probe, so position 0 is asked for and not merely that it
  // occurs.
  EXPECT_EQ(probe.find(FinderLine()), 0u);
  EXPECT_NE(probe.find("ipairs({\"SoundSystem\", \"LayerObject\"})"), std::string::npos) << probe;
  EXPECT_NE(probe.find("WriteToLog(\"sweep: an object of the class \" .. sweepClass .. \" in mult.lua.\")"),
            std::string::npos)
      << probe;
  // The probe puts the class name in at run time, while FoundWords gives the finished sentence.
  // Both must keep the same wording, so a change to one needs the same change in the other.
  EXPECT_EQ(FoundWords("SoundSystem", "start.lua"), "sweep: an object of the class SoundSystem in start.lua.");
}

}  // namespace
