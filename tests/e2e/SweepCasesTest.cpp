// The sweep of extremes' own logic (tests/e2e/sweep): the numbers it finds in a text, the cases it makes of
// them, the fixed part it chooses and the class it gives a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "SweepCases.h"
#include "SweepOutcome.h"
#include "core/Float.h"
#include "platform/TestDriver.h"

namespace {

using namespace sweep;

// A site as a row writes it: "<element> <attribute>=<value> line L tag T", with "[holder]" after the
// element when it has one.
std::string Described(const NumberSite& site) {
  return site.element + (site.holder.empty() ? "" : "[" + site.holder + "]") + " " + site.attribute + "=" +
         site.value + " line " + std::to_string(site.line) + " tag " + std::to_string(site.tagLine);
}

// The sites are compared as a whole list, so a row states their order and number as well. An empty
// list asserts that the text holds no number at all.
struct FindRow {
  const char* name;
  std::string text;
  std::vector<std::string> sites;
};

// A value counts only when the whole of it is one number: "1 Fish" and "0,1,2" are passed over,
// and so is "1.2.3". The decimal/0x form needs its hex digits, since "1/0x" and the nine digits of
// "1/0x123456789" are refused. In the last row the second tag breaks at z, and its y, though well
// formed and earlier, is not listed either: a tag gives its numbers only when it reads to its end.
const FindRow FIND_ROWS[] = {
    {"PlainNumbers", "<a x=\"1\" y='-2.5' c=\"#FFE040\" n=\"1 Fish\" l=\"0,1,2\"/>",
     {"a x=1 line 1 tag 1", "a y=-2.5 line 1 tag 1"}},
    {"EveryFormOfANumber", "<a i=\"+7\" e=\"1e-3\" p=\".5\" s=\"5.000000e-001/0x3F000000\" d=\"1.\"/>",
     {"a i=+7 line 1 tag 1", "a e=1e-3 line 1 tag 1", "a p=.5 line 1 tag 1", "a s=5.000000e-001/0x3F000000 line 1 tag 1",
      "a d=1. line 1 tag 1"}},
    {"NotNumbers", "<a a=\"1e\" b=\"-\" c=\"1.2.3\" d=\"1/0x\" e=\"1/0x123456789\" f=\"\" g=\"0x10\"/>", {}},
    {"AnAttributeOnALaterLineOfItsTag", "<r>\n  <a x=\"1\"\n     y=\"2\"/>\n</r>",
     {"a x=1 line 2 tag 2", "a y=2 line 3 tag 2"}},
    {"CommentsCdataAndDeclarationsArePassedOver",
     "<?xml version=\"1.0\"?>\n<!-- <a x=\"1\"/> -->\n<r><![CDATA[<b y=\"2\"/>]]><c z=\"3\">text 4</c></r>",
     {"c z=3 line 3 tag 3"}},
    {"AVariableHoldsItsValuesAndItsElements",
     "<Storage><Player name=\"Zoe\">\n<Variable name=\"Money\" type=\"int\" value=\"5\"/>\n"
     "<Variable name=\"tank\" type=\"xml\"><fish x=\"3\"/></Variable>\n</Player>\n<s v=\"1\"/></Storage>",
     {"Variable[Player Zoe/Money] value=5 line 2 tag 2", "fish[Player Zoe/tank] x=3 line 3 tag 3", "s v=1 line 5 tag 5"}},
    {"EachPlayersVariableHasItsOwnHolder",
     "<Storage><Player name=\"A\"><Variable name=\"Money\" value=\"1\"/></Player>"
     "<Player name=\"B\"><Variable name=\"Money\" value=\"2\"/></Player></Storage>",
     {"Variable[Player A/Money] value=1 line 1 tag 1", "Variable[Player B/Money] value=2 line 1 tag 1"}},
    {"ATextThatStopsBeingXmlEndsTheList", "<a x=\"1\"/><b y=\"2\" z/><c w=\"3\"/>", {"a x=1 line 1 tag 1"}},
};

class FindNumbersTest : public ::testing::TestWithParam<FindRow> {};

// The description leaves out the site's byte offset, so the loop checks that separately against
// the text.
TEST_P(FindNumbersTest, EveryAttributeThatReadsAsOneNumberIsFoundAtItsLine) {
  std::vector<std::string> found;
  for (const NumberSite& site : FindNumbers(GetParam().text)) {
    found.push_back(Described(site));
    // The offset counts from the start of the text to the first character inside the quotes: in <a
    // x="1" it is 6. Changing a value in place relies on it, and an offset past the end would make
    // substr throw.
    EXPECT_EQ(GetParam().text.substr(site.at, site.value.size()), site.value) << "the value's bytes in the text";
  }
  // One comparison of the two lists catches a missed site, an extra one and a changed order.
  EXPECT_EQ(found, GetParam().sites);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(EachText, FindNumbersTest, ::testing::ValuesIn(FIND_ROWS),
                         [](const ::testing::TestParamInfo<FindRow>& info) { return std::string(info.param.name); });

// A row holds the three arguments of CasesOf and the cases expected from them. With inSave true
// the names start with "save:", which keeps a save's cases apart from those of a data file.
struct CasesRow {
  const char* name;
  const char* file;
  bool inSave;
  std::string text;
  std::vector<std::string> cases;  // Name() of each, in order
};

// An extreme equal to the value already there makes no case: n=0 gets -1 and the two int limits,
// three cases instead of four. A least and its most are paired by the rest of their names, and the
// pair's case follows the single changes. With -1 and 0 the two are swapped to 0 and -1; with 2
// and 2 a swap would change nothing, so the least becomes 3. The lone Min has no partner and gets
// single changes only.
const CasesRow CASES_ROWS[] = {
    {"AnIntTakesTheIntExtremesThatDifferFromIt", "screens/a.xml", false, "<a n=\"0\"/>",
     {"screens/a.xml:1 a n=-1", "screens/a.xml:1 a n=2147483647", "screens/a.xml:1 a n=-2147483648"}},
    {"AFloatTakesTheFloatExtremes", "a.xml", false, "<a t=\"0.5\"/>",
     {"a.xml:1 a t=0", "a.xml:1 a t=-1", "a.xml:1 a t=3.402823e+038/0x7F7FFFFF", "a.xml:1 a t=-3.402823e+038/0xFF7FFFFF",
      "a.xml:1 a t=1.401298e-045/0x00000001", "a.xml:1 a t=0.000001"}},
    // One kind per file, element and attribute: its first place, a float when any of its values is one.
    {"AKindIsChangedAtItsFirstPlaceAndIsAFloatWhenAnyValueIs", "a.xml", false, "<r>\n<a t=\"1\"/>\n<a t=\"0.5\"/></r>",
     {"a.xml:2 a t=0", "a.xml:2 a t=-1", "a.xml:2 a t=3.402823e+038/0x7F7FFFFF", "a.xml:2 a t=-3.402823e+038/0xFF7FFFFF",
      "a.xml:2 a t=1.401298e-045/0x00000001", "a.xml:2 a t=0.000001"}},
    {"ALeastBelowItsMostIsSwapped", "a.xml", false, "<a minY=\"-1\" maxY=\"0\"/>",
     {"a.xml:1 a minY=0", "a.xml:1 a minY=2147483647", "a.xml:1 a minY=-2147483648", "a.xml:1 a maxY=-1",
      "a.xml:1 a maxY=2147483647", "a.xml:1 a maxY=-2147483648", "a.xml:1 a minY=0 maxY=-1"}},
    {"ALeastEqualToItsMostGoesOneAbove", "a.xml", false, "<a fishKindMin=\"2\" fishKindMax=\"2\" Min=\"0\"/>",
     {"a.xml:1 a fishKindMin=0", "a.xml:1 a fishKindMin=-1", "a.xml:1 a fishKindMin=2147483647",
      "a.xml:1 a fishKindMin=-2147483648", "a.xml:1 a fishKindMax=0", "a.xml:1 a fishKindMax=-1",
      "a.xml:1 a fishKindMax=2147483647", "a.xml:1 a fishKindMax=-2147483648", "a.xml:1 a Min=-1",
      "a.xml:1 a Min=2147483647", "a.xml:1 a Min=-2147483648", "a.xml:1 a fishKindMin=3 fishKindMax=2"}},
    // A save's variable is a kind of its own, by its name, and a float by its type.
    {"ASavedVariableIsAKindByItsNameAndItsType", "Storage.xml", true,
     "<Storage><Player name=\"Z\"><Variable name=\"k\" type=\"float\" value=\"1\"/>"
     "<Variable name=\"m\" type=\"int\" value=\"-1\"/></Player></Storage>",
     {"save:Storage.xml:1 Variable[Player Z/k] value=0", "save:Storage.xml:1 Variable[Player Z/k] value=-1",
      "save:Storage.xml:1 Variable[Player Z/k] value=3.402823e+038/0x7F7FFFFF",
      "save:Storage.xml:1 Variable[Player Z/k] value=-3.402823e+038/0xFF7FFFFF",
      "save:Storage.xml:1 Variable[Player Z/k] value=1.401298e-045/0x00000001",
      "save:Storage.xml:1 Variable[Player Z/k] value=0.000001", "save:Storage.xml:1 Variable[Player Z/m] value=0",
      "save:Storage.xml:1 Variable[Player Z/m] value=2147483647", "save:Storage.xml:1 Variable[Player Z/m] value=-2147483648"}},
};

class CasesOfTest : public ::testing::TestWithParam<CasesRow> {};

// The names carry file, line, element, attribute and new value, so comparing them checks which
// place is changed and to what, but not the text that Apply makes of it.
TEST_P(CasesOfTest, EachKindTakesEachExtremeOfItsTypeAndEachPairItsLeastAboveItsMost) {
  const CasesRow& row = GetParam();
  std::vector<std::string> names;
  for (const Case& c : CasesOf(row.file, row.inSave, row.text)) {
    names.push_back(c.Name());
  }
  // The order is part of what is checked: the tests below take the first case as a single change
  // and the last as a pair.
  EXPECT_EQ(names, row.cases);
}

INSTANTIATE_TEST_SUITE_P(EachText, CasesOfTest, ::testing::ValuesIn(CASES_ROWS),
                         [](const ::testing::TestParamInfo<CasesRow>& info) { return std::string(info.param.name); });

// This applies the first and the last case to the same text. The line breaks and the attribute w
// stand in the expected texts so that a change spilling over its value would show.
TEST(SweepCasesTest, ACaseChangesOnlyItsValuesAndAPairBothOfThem) {
  const std::string text = "<r>\n<a minX=\"10\" maxX=\"200\" w=\"3\"/>\n</r>";
  const std::vector<Case> cases = CasesOf("f.xml", false, text);
  // Calling front() or back() on an empty vector is undefined, so the test must stop here when no
  // case was made.
  ASSERT_FALSE(cases.empty());
  // The first case puts 0 in place of minX's 10, which makes the text one byte shorter while maxX
  // keeps its value.
  EXPECT_EQ(Apply(cases.front(), text), "<r>\n<a minX=\"0\" maxX=\"200\" w=\"3\"/>\n</r>");
  // The pair's two values differ in length: writing 200 over 10 moves maxX one byte to the right.
  // Both offsets were taken from the unchanged text, so Apply has to allow for that shift or it
  // would cut into the wrong bytes.
  EXPECT_EQ(Apply(cases.back(), text), "<r>\n<a minX=\"200\" maxX=\"10\" w=\"3\"/>\n</r>");
  EXPECT_EQ(cases.back().label, std::string(MIN_ABOVE_MAX));
  // For a pair the original names both attributes with their old values, so a reader of the case
  // can see what was swapped.
  EXPECT_EQ(cases.back().original, "minX=10 maxX=200");
}

// The engine reads the float extremes bit for bit as the values they are named for.
TEST(SweepCasesTest, TheFloatExtremesAreTheEnginesStoredFormsOfTheirValues) {
  const std::vector<Extreme>& extremes = ExtremesOf(NumberType::FLOAT);
  // These are the three extremes written with a hex form, whose decimal digits alone are rounded.
  // Each is looked up by its label, so renaming a label in the list of extremes must be followed
  // here.
  const std::vector<std::pair<std::string, float>> expected = {{"float max", FLT_MAX},
                                                               {"-float max", -FLT_MAX},
                                                               {"denormal", std::numeric_limits<float>::denorm_min()}};
  for (const auto& value : expected) {
    const auto found = std::find_if(extremes.begin(), extremes.end(),
                                    [&value](const Extreme& e) { return value.first == e.label; });
    // The iterator is dereferenced below, so a label that is not found must end the test first.
    ASSERT_NE(found, extremes.end()) << value.first;
    // Comparing with the engine's own formatting ties decimal and bits together: FLT_MAX, for one,
    // must read 3.402823e+038/0x7F7FFFFF. A hand-typed slip in either half fails.
    EXPECT_EQ(found->text, Float::ToString(value.second)) << value.first;
  }
}

// The test chooses a part, then chooses again from a longer list. The choice must not depend on
// where a case stands in the list, or adding data would replace the cases that are run regularly.
TEST(SweepCasesTest, TheFixedPartTakesOneCaseOfEachFolderAndLabelAndKeepsItWhenOtherCasesCome) {
  // Two int attributes, neither holding an extreme, give eight cases, two for each label. The
  // save's float adds six under another group, so the part is chosen from fourteen.
  std::vector<Case> cases = CasesOf("screens/a.xml", false, "<a x=\"5\" y=\"6\"/>");
  const std::vector<Case> save = CasesOf("Storage.xml", true, "<V x=\"1.5\"/>");
  cases.insert(cases.end(), save.begin(), save.end());
  const std::vector<Case> part = FixedPart(cases, 1);
  // screens: 0, -1, int max, int min; the save: its six float extremes.
  ASSERT_EQ(part.size(), 10u);
  // The new cases go in front of the old ones on purpose: a choice that simply took the first of
  // each group would then change with them.
  std::vector<Case> more = CasesOf("screens/a.xml", false, "<b z=\"7\"/>");
  more.insert(more.end(), cases.begin(), cases.end());
  std::vector<std::string> before, after;
  for (const Case& c : part) {
    before.push_back(c.Name());
  }
  for (const Case& c : FixedPart(more, 1)) {
    after.push_back(c.Name());
  }
  // A new case may win its group, but an old case that was passed over before must not come in
  // now. If x=0 stood for its label, y=0 may not replace it just because z=0 was added.
  for (const std::string& name : after) {
    EXPECT_TRUE(std::find(before.begin(), before.end(), name) != before.end() || name.find(" b z=") != std::string::npos)
        << name;
  }
}

// A run as a row gives it: its end, its code or signal, its CPU seconds and its standard error.
struct ClassifyRow {
  const char* name;
  ValuePlace place;
  Run run;
  // In the rows below, a fault other than NONE goes only with the verdict FAULT.
  Verdict verdict;
  Fault fault;
  // The detail is compared exactly, so "" demands that Classify adds none.
  std::string detail;
};

// The default of 1.0 s of CPU lies below the stall bound of both plain runs used here, so a row
// that gives no time is judged by its code and its words alone.
Run Exited(int code, const std::string& errors, double cpu = 1.0) {
  Run run;
  run.exitCode = code;
  run.errors = errors;
  run.cpuSeconds = cpu;
  return run;
}
// Only the signal is set; the number comes back in the detail as its name, as 8 does as SIGFPE.
Run Signalled(int signal) {
  Run run;
  run.signal = signal;
  return run;
}
// A run still going at its time limit. The flag says whether SIGTERM was enough to end it, and the
// 60 seconds reappear in the expected detail.
Run Held(bool endedByTerm) {
  Run run;
  run.ended = false;
  run.endedByTerm = endedByTerm;
  run.wallSeconds = 60.0;
  return run;
}

// The peak is in kilobytes, so rows write 700 * 1024 for 700 MB. A run stopped for its memory has
// not ended by itself either, and it must still be classed as MEMORY and not as HANG.
Run Grown(long peakKilobytes, bool stopped) {
  Run run = Exited(0, "");
  run.peakKilobytes = peakKilobytes;
  run.memoryStopped = stopped;
  run.ended = !stopped;
  return run;
}

const ValuePlace AQUARIUM = {"screens/aquarium.xml", false, 27, 26};
// A place whose row runs on a short plain run (ClassifyTest's limits give it 0.5 s).
const ValuePlace SHORT_PLAIN = {"screens/short.xml", false, 1, 1};
const ValuePlace START_SCRIPT = {"start.lua", false, 3, 3};
// The last flag marks an element left out of its file. For such a place, a report from another
// file counts as telling where the element is missed; without the flag it is the fault
// ANOTHER_FILE.
const ValuePlace LEFT_OUT_TEXTURE = {"resources/aquarium.xml", false, 7, 6, true};
// The flag true marks the save, which reports name by its full path while the place holds only
// Storage.xml.
const ValuePlace SAVE = {"Storage.xml", true, 40, 40};
// The text ends with the source file and line of the check that failed. That is no place in the
// data, so used alone it must give NO_FILE; rows append a "While reading" line to give it one.
const std::string TOLD = "Error: The attribute \"maxY\" of <ZOrderControl> is \"2147483647\": it must be below 2048\n\n"
                         "game/aquarium/ZOrderControl.cpp, line 76\n";

// With a plain run of 4.0 s the stall bound is 12 s, so 11.9 ran and 12.5 stalls; with 0.5 s the
// two extra seconds decide, so 2.4 ran and 2.6 stalls. The limits come before the words: a stalled
// run is a fault even when it reported its line properly, and one grown past its memory is a fault
// even with code 0. Reports write paths with backslashes and places with slashes, and the two must
// match with their folder.
const ClassifyRow CLASSIFY_ROWS[] = {
    {"CodeZeroRan", AQUARIUM, Exited(0, ""), Verdict::RAN, Fault::NONE, ""},
    {"CodeZeroBeforeTheToursEndRanAndSaysWhere", AQUARIUM,
     Exited(0, std::string("Test driver: 40 ") + platform::DRIVE_LINES_NEVER_CAME + "line 31: " +
                   platform::WAITS_FOR_SCREEN + "shop\n"),
     Verdict::RAN, Fault::NONE, "the tour stopped before shop"},
    {"ASignal", AQUARIUM, Signalled(8), Verdict::FAULT, Fault::SIGNAL, "SIGFPE"},
    {"AHangThatTermEnds", AQUARIUM, Held(true), Verdict::FAULT, Fault::HANG, "still running after 60.0 s; SIGTERM ended it"},
    {"AHangThatTermDoesNotEnd", AQUARIUM, Held(false), Verdict::FAULT, Fault::HANG,
     "still running after 60.0 s; SIGTERM did not end it, SIGKILL did"},
    // A stall takes three times the plain run's CPU and two seconds more at least.
    {"AStallEvenWhenToldInWords", AQUARIUM,
     Exited(1, TOLD + "While reading <ZOrderControl> in \"screens\\aquarium.xml\", line 26\n", 12.5), Verdict::FAULT,
     Fault::STALL, "12.5 s of CPU, the plain run 4.0 s"},
    {"ThriceThePlainRunsCpuIsNoStall", AQUARIUM, Exited(0, "", 11.9), Verdict::RAN, Fault::NONE, ""},
    {"AShortPlainRunAllowsTwoSecondsMore", SHORT_PLAIN, Exited(0, "", 2.4), Verdict::RAN, Fault::NONE, ""},
    {"AShortPlainRunsStall", SHORT_PLAIN, Exited(0, "", 2.6), Verdict::FAULT, Fault::STALL,
     "2.6 s of CPU, the plain run 0.5 s"},
    {"MemoryBeyondTheBound", AQUARIUM, Grown(700 * 1024, false), Verdict::FAULT, Fault::MEMORY,
     "700 MB, the plain run 400 MB"},
    {"MemoryStoppedAtTheBound", AQUARIUM, Grown(657 * 1024, true), Verdict::FAULT, Fault::MEMORY,
     "stopped at 657 MB, the plain run 400 MB"},
    {"MemoryWithinTheBoundRan", AQUARIUM, Grown(650 * 1024, false), Verdict::RAN, Fault::NONE, ""},
    {"ToldAtTheLineOfItsStartTag", AQUARIUM,
     Exited(1, TOLD + "While reading <ZOrderControl> in \"screens\\aquarium.xml\", line 26\n"), Verdict::TOLD_AT_ITS_LINE,
     Fault::NONE, ""},
    {"ToldAtItsOwnLineAsUnread", AQUARIUM, Exited(1, "Error: screens\\aquarium.xml, line 27: <a> was never read\n"),
     Verdict::TOLD_AT_ITS_LINE, Fault::NONE, ""},
    {"ToldAtItsLineAsNoXml", AQUARIUM, Exited(1, "Error: Ошибка в строке 27 файла screens\\aquarium.xml\nbad\n"),
     Verdict::TOLD_AT_ITS_LINE, Fault::NONE, ""},
    {"ToldAtAnotherLine", AQUARIUM, Exited(1, TOLD + "While reading <a> in \"screens\\aquarium.xml\", line 44\n"),
     Verdict::TOLD_AT_ANOTHER_LINE, Fault::NONE, "line 44"},
    {"ToldWithoutALine", AQUARIUM, Exited(1, "Error: The file screens\\aquarium.xml is too long\n"),
     Verdict::TOLD_AT_ANOTHER_LINE, Fault::NONE, "no line"},
    {"AFileOfTheSameNameInAnotherFolderIsAnotherFile", AQUARIUM,
     Exited(1, TOLD + "While reading <a> in \"resources\\aquarium.xml\", line 26\n"), Verdict::FAULT,
     Fault::ANOTHER_FILE, "resources/aquarium.xml, line 26"},
    {"TheSourceOfTheCheckIsNoFileNamed", AQUARIUM, Exited(1, TOLD), Verdict::FAULT, Fault::NO_FILE, ""},
    {"ABareCheck", AQUARIUM,
     Exited(1, "Assertion failed: cost > 0\n\ngame/Shop.cpp, line 3\nWhile reading <a> in \"screens\\aquarium.xml\", "
               "line 26\n"),
     Verdict::FAULT, Fault::BARE_CHECK, "Assertion failed: cost > 0"},
    {"AnotherExitCode", AQUARIUM, Exited(3, ""), Verdict::FAULT, Fault::EXIT_CODE, "exit code 3"},
    {"TheSaveToldByItsPath", SAVE,
     Exited(1, "Error: The value \"Money\" is \"-5\": it must be 0 or more\n\nstorage/P.cpp, line 9\nWhile reading "
               "<Variable> in \"/tmp/h/.local/share/Velmora Entertainment/Quenbor Final 20080622/Storage.xml\", line 40\n"),
     Verdict::TOLD_AT_ITS_LINE, Fault::NONE, ""},
    {"TheSaveBlamedOnAScreen", SAVE,
     Exited(1, "Error: Template BackGround99999Template not found\n\ngui/T.cpp, line 9\nWhile reading <a> in "
               "\"screens\\main_menu.xml\", line 12\n"),
     Verdict::FAULT, Fault::ANOTHER_FILE, "screens/main_menu.xml, line 12"},
    // A file named as where a message came from is no place of the fault.
    {"AMessagesOriginIsNoPlace", AQUARIUM,
     Exited(1, "Error: Message receiver 'x' not found\n\ngui/MessageServer.cpp, line 9\nWhile delivering \"a\" to "
               "\"x\", sent from \"screens\\aquarium.xml\", line 27\n"),
     Verdict::FAULT, Fault::NO_FILE, ""},
    {"AScriptOriginIsNoPlaceEither", START_SCRIPT,
     Exited(1, "Error: bad\n\nWhile delivering \"a\" to \"x\", posted from the script \"start.lua\", line 3\n"),
     Verdict::FAULT, Fault::NO_FILE, ""},
    {"AScriptToldAtTheLineOfItsCall", START_SCRIPT,
     Exited(1, "Error: WriteToLog takes a text\n\napp/ScriptMap.cpp, line 4\nWhile running the script \"start.lua\", "
               "line 3\n"),
     Verdict::TOLD_AT_ITS_LINE, Fault::NONE, ""},
    {"AScriptToldInLuasWords", START_SCRIPT,
     Exited(1, "Error: start.lua:3: bad argument #1 to 'rep' (string expected, got nil)\n"), Verdict::TOLD_AT_ITS_LINE,
     Fault::NONE, ""},
    {"AScriptToldAtAnotherLine", START_SCRIPT, Exited(1, "Error: start.lua:40: attempt to call a nil value\n"),
     Verdict::TOLD_AT_ANOTHER_LINE, Fault::NONE, "line 40"},
    // An element left out is told where it is missed, as much as in its own file.
    {"AnElementLeftOutToldWhereItIsMissed", LEFT_OUT_TEXTURE,
     Exited(1, "Error: Texture 'fish' not found\n\ngraphics/R.cpp, line 9\nWhile reading <fish> in "
               "\"screens\\parts\\fish_templates.xml\", line 10\n"),
     Verdict::TOLD_AT_ANOTHER_LINE, Fault::NONE, "where it is missed: screens/parts/fish_templates.xml, line 10"},
    {"AnElementLeftOutAndToldNowhere", LEFT_OUT_TEXTURE, Exited(1, "Error: Texture 'fish' not found\n"),
     Verdict::FAULT, Fault::NO_FILE, ""},
    // A receiver left out is missed where a message to it was sent from.
    {"AReceiverLeftOutToldWhereAMessageMissesIt", LEFT_OUT_TEXTURE,
     Exited(1, "Error: Message receiver 'x' not found\n\ngui/MessageServer.cpp, line 9\nWhile delivering \"a\" to "
               "\"x\", sent from \"screens\\lists.xml\", line 115\n"),
     Verdict::TOLD_AT_ANOTHER_LINE, Fault::NONE, "where it is missed: screens/lists.xml, line 115"},
    {"AnotherFilesLineTellsOnlyAnElementLeftOut", AQUARIUM,
     Exited(1, "Error: Texture 'fish' not found\n\nWhile reading <fish> in \"screens\\parts\\fish_templates.xml\", "
               "line 10\n"),
     Verdict::FAULT, Fault::ANOTHER_FILE, "screens/parts/fish_templates.xml, line 10"},
    {"AScriptsFailureWithoutItsPlace", START_SCRIPT,
     Exited(1, "Error: No matching overload found, candidates:\nvoid WriteToLog(std::string const&)\n\n"
               "app/ScriptMap.cpp, line 120\n"),
     Verdict::FAULT, Fault::NO_FILE, ""},
};

class ClassifyTest : public ::testing::TestWithParam<ClassifyRow> {};

TEST_P(ClassifyTest, ARunIsRanToldOrAFaultOfOneKind) {
  const ClassifyRow& row = GetParam();
  Limits limits;
  // Only the short place gets the short plain run; it is picked by file name, so another place
  // with that file would get the same limits.
  limits.plainCpuSeconds = row.place.file == SHORT_PLAIN.file ? 0.5 : 4.0;
  limits.plainPeakKilobytes = 400 * 1024;
  const Outcome outcome = Classify(row.place, row.run, limits);
  // The verdicts are compared by their words, so that a failure prints them readably. One side is
  // made a std::string so that the characters are compared.
  EXPECT_EQ(VerdictWords(outcome.verdict), std::string(VerdictWords(row.verdict)));
  EXPECT_EQ(FaultWords(outcome.fault), std::string(FaultWords(row.fault)));
  EXPECT_EQ(outcome.detail, row.detail);
}

INSTANTIATE_TEST_SUITE_P(EachRun, ClassifyTest, ::testing::ValuesIn(CLASSIFY_ROWS),
                         [](const ::testing::TestParamInfo<ClassifyRow>& info) { return std::string(info.param.name); });

// What a case that ran comes to once the sweep knows whether its file was read and whether it must be
// told, or what a later start made of a script's call.
struct SettleRow {
  // The outcome is the one Classify would give; the two flags are what the sweep learns apart from
  // the run.
  const char* name;
  Outcome ran;
  bool read, mustBeTold;
  Verdict verdict;
  Fault fault;
};

// Builds an outcome directly, so that the rows and tests below need no run or error text to start
// from.
Outcome OutcomeOf(Verdict verdict, Fault fault = Fault::NONE, const std::string& detail = "") {
  Outcome outcome;
  outcome.verdict = verdict;
  outcome.fault = fault;
  outcome.detail = detail;
  return outcome;
}

// Both flags matter only to a case that ran. An unread file is decided first: the case is
// NOT_REACHED even if it had to be told, since nothing saw the change. Only a file that was read
// and drew no word gives UNTOLD. Told cases and faults keep their verdict whatever the flags say.
const SettleRow SETTLE_ROWS[] = {
    {"RanWhereTheFileWasRead", OutcomeOf(Verdict::RAN), true, false, Verdict::RAN, Fault::NONE},
    {"RanWhereTheFileWasNeverReadIsNotReached", OutcomeOf(Verdict::RAN), false, false, Verdict::NOT_REACHED,
     Fault::NONE},
    {"AnUnknownPartTakenWithoutAWord", OutcomeOf(Verdict::RAN), true, true, Verdict::FAULT, Fault::UNTOLD},
    {"AnUnknownPartOfAFileNeverRead", OutcomeOf(Verdict::RAN), false, true, Verdict::NOT_REACHED, Fault::NONE},
    {"ToldStaysTold", OutcomeOf(Verdict::TOLD_AT_ITS_LINE), false, true, Verdict::TOLD_AT_ITS_LINE, Fault::NONE},
    {"AFaultStaysAFault", OutcomeOf(Verdict::FAULT, Fault::SIGNAL), true, true, Verdict::FAULT, Fault::SIGNAL},
};

class SettledTest : public ::testing::TestWithParam<SettleRow> {};

TEST_P(SettledTest, ARunCaseIsReachedWhenItsFileWasReadAndToldWhenItMustBe) {
  const Outcome settled = Settled(GetParam().ran, GetParam().read, GetParam().mustBeTold);
  EXPECT_EQ(VerdictWords(settled.verdict), std::string(VerdictWords(GetParam().verdict)));
  EXPECT_EQ(FaultWords(settled.fault), std::string(FaultWords(GetParam().fault)));
}

INSTANTIATE_TEST_SUITE_P(EachCase, SettledTest, ::testing::ValuesIn(SETTLE_ROWS),
                         [](const ::testing::TestParamInfo<SettleRow>& info) { return std::string(info.param.name); });

// The first argument is the run that made the call, the second the start after it. A call accepted
// without a word is a fault when what it stored makes the next start fail.
TEST(SweepCasesTest, AScriptsCallThatALaterStartRefusesIsAFaultThatSaysWhatTheStartSaid) {
  const Outcome ran = OutcomeOf(Verdict::RAN);
  EXPECT_EQ(AfterLaterStart(ran, ran).verdict, Verdict::RAN);
  const Outcome failed =
      AfterLaterStart(ran, OutcomeOf(Verdict::TOLD_AT_ANOTHER_LINE, Fault::NONE, "no line"));
  EXPECT_EQ(failed.fault, Fault::LATER_START);
  // The detail joins the later start's verdict in words with that start's own detail, here "no
  // line".
  EXPECT_EQ(failed.detail, "the next start: told at another line, no line");
  const Outcome told = OutcomeOf(Verdict::TOLD_AT_ITS_LINE);
  // A call already told at its line keeps that verdict, even if the later start ends by a signal.
  EXPECT_EQ(AfterLaterStart(told, OutcomeOf(Verdict::FAULT, Fault::SIGNAL)).verdict, Verdict::TOLD_AT_ITS_LINE);
}

// The cases are built by hand, with only the fields that the grouping needs.
TEST(SweepCasesTest, TheFixedPartTakesOneCaseOfEachFamilysKindOfChangeAndOfEachTextFormat) {
  std::vector<Case> cases;
  // The first two labels differ only in the number of the argument, which the group leaves out, so
  // four cases fall into three groups; "too few" has no number and stays whole.
  for (const char* label : {"#1 nil", "#2 nil", "#1 inf", "too few"}) {
    Case call;
    call.family = Family::SCRIPT;
    call.file = "start.lua";
    // The label is added to the element so that the four cases do not share one name.
    call.element = std::string("F") + label;
    call.label = label;
    cases.push_back(call);
  }
  std::vector<std::string> groups;
  for (const Case& c : FixedPart(cases, 1)) {
    groups.push_back(c.FixedGroup());
  }
  // Three groups in all, and each of the three found below: together the checks leave no room for
  // a doubled or a foreign group.
  EXPECT_EQ(groups.size(), 3u);
  EXPECT_NE(std::find(groups.begin(), groups.end(), "script calls\nnil"), groups.end());
  EXPECT_NE(std::find(groups.begin(), groups.end(), "script calls\ninf"), groups.end());
  EXPECT_NE(std::find(groups.begin(), groups.end(), "script calls\ntoo few"), groups.end());
  Case font;
  font.family = Family::TEXT;
  font.label = "font: int max";
  // For a text format the group is the part of the label before the colon, so one case stands for
  // the format whatever the extreme.
  EXPECT_EQ(font.FixedGroup(), "text formats\nfont");
  Case shape;
  shape.family = Family::SHAPE;
  shape.label = "left out";
  // A shape's label is used whole, so each kind of change to the shape is a group of its own.
  EXPECT_EQ(shape.FixedGroup(), "shapes\nleft out");
}

}  // namespace
