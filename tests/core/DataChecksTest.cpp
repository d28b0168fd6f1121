// The data checks: the rules and their words, the readers' sentences and safe values, choice words, the child
// walkers, shared sentences.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DataChecks.h"
#include "core/DataReports.h"
#include "core/Int.h"
#include "core/XmlDocumentRead.h"
#include "support/FailureCapture.h"
#include "support/ParsedXml.h"

namespace {

using testsupport::CaptureFailure;

// Checks how data values are tested and how a breach is told. A rule decides whether a value
// holds, words the demand and supplies a substitute; the readers join these into one sentence,
// placed in their caller's file. Each reader and child walk runs twice: under CaptureFailure,
// where the report throws and its text is compared, and during unwinding, where the report returns
// and the substitute result shows. The tables hold the expected sentence next to the call, and an
// empty sentence means that nothing may be reported.
const char* const THIS_FILE = "tests/core/DataChecksTest.cpp";

class DataChecksTest : public testsupport::LogInTempFolder {};

template <typename T>
struct RuleRow {
  DataRule<T> rule;
  const char* words;      // after "it must be "
  std::vector<T> kept;
  std::vector<T> refused;
  // Depends on the rule alone and not on the refused value: Between(0, 255) gives 0 for 256 as
  // well as for -1.
  T safe;                 // what a reader gives back for a refused value
};

// Runs each row through both directions of its rule, so a bound that is off by one shows up either
// among the kept or among the refused values.
template <typename T>
void ExpectRules(const std::vector<RuleRow<T>>& rows) {
  for (const RuleRow<T>& row : rows) {
    SCOPED_TRACE(row.words);
    EXPECT_EQ(row.rule.Words(), row.words);
    for (T value : row.kept) {
      EXPECT_TRUE(row.rule.Holds(value)) << value;
    }
    for (T value : row.refused) {
      EXPECT_FALSE(row.rule.Holds(value)) << value;
    }
    EXPECT_EQ(row.rule.SafeValue(), row.safe);
    // Follows from the row only if the table is right; this check guards against a substitute that
    // would itself be refused.
    EXPECT_TRUE(row.rule.Holds(row.rule.SafeValue()));
  }
}

TEST_F(DataChecksTest, EachRuleHoldsWhatItsWordsSayAndItsSafeValueKeepsIt) {
  // The substitute is the nearest kept end: 1 for Above(0), 100 for AtMost(100), the lower end for
  // Between. OtherThan(0) gives 1. A bound given by name is quoted in the words, while InWords
  // puts its phrase in bare.
  ExpectRules<int>({
      {Above(0), "above 0", {1, Int::MAX_VALUE}, {0, -1}, 1},
      {AtLeast(1), "1 or more", {1, 2}, {0, Int::MIN_VALUE}, 1},
      {AtMost(100), "100 or less", {100, -5}, {101}, 100},
      {Between(0, 255), "between 0 and 255", {0, 255}, {-1, 256}, 0},
      {Between(-100, 100), "between -100 and 100", {-100, 0, 100}, {-101, 101}, -100},
      {OtherThan(0), "other than 0", {-1, 1}, {0}, 1},
      {Above(5, "buyCost"), "above \"buyCost\"", {6}, {5}, 6},
      {AtMost(9, InWords("the most")), "the most or less", {9}, {10}, 9},
      {Between(1, "min", 8, "max"), "between \"min\" and \"max\"", {1, 8}, {0, 9}, 1},
      {Between(2, 8, InWords("the count")), "between 2 and the count", {2, 8}, {1, 9}, 2},
  });
  // Inside excludes both ends, so its substitute is the middle: 0.5 between 0 and 1, and 1 between
  // 0 and 2. Above(0.0f) steps a whole unit up to 1, as it does for whole numbers.
  ExpectRules<float>({
      {Above(0.0f), "above 0", {0.001f}, {0.0f, -1.0f}, 1.0f},
      {AtLeast(0.5f), "0.5 or more", {0.5f, 2.0f}, {0.25f}, 0.5f},
      {AtMost(1e6f), "1e+06 or less", {1e6f, -1.0f}, {2e6f}, 1e6f},
      {Between(0.0f, 1.0f), "between 0 and 1", {0.0f, 0.5f, 1.0f}, {-0.1f, 1.5f}, 0.0f},
      {OtherThan(0.0f), "other than 0", {-0.5f}, {0.0f}, 1.0f},
      {Inside(0.0f, 1.0f), "above 0 and below 1", {0.001f, 0.999f}, {0.0f, 1.0f}, 0.5f},
      {Inside(0.0f, "minY", 2.0f), "above \"minY\" and below 2", {1.0f}, {0.0f, 2.0f}, 1.0f},
  });
}

// What read gives back when its report returns, as a report does in a destructor that the unwinding
// of another failure runs.
std::string GivenBackWhileUnwinding(const std::function<std::string()>& read) {
  struct ReadOnDestruction {
    const std::function<std::string()>& read;
    // A reference to the variable outside the try block, since the reader is destroyed before the
    // function can return the result.
    std::string& value;
    // This destructor is noexcept, so read must not throw; it can be called here only because a
    // report returns during unwinding.
    ~ReadOnDestruction() { value = read(); }
  };
  std::string value;
  try {
    AssertionCatchScope scope;
    // Stands after the scope and so dies first, while the scope is still open: the report stays
    // silent because of the unwinding, not for want of a scope.
    ReadOnDestruction reader{read, value};
    // Not a failure exception, so the handler below cannot mistake a report for it.
    throw std::runtime_error("another failure");
  } catch (const std::runtime_error&) {
  }
  return value;
}

// The order matters: the report lists the words as they stand here, and the first one, 1 for
// "slow", is what a refused word gives back.
constexpr DataWord<int> PACE_WORDS[] = {{"slow", 1}, {"steady", 2}, {"fast", 3}};

TEST_F(DataChecksTest, AReaderReportsTheAttributeUnderItsElementInItsCallersFileAndGivesAValueThatKeepsTheRule) {
  // Some attributes break their rules and others keep them. "Fast" differs from its table word
  // only in case and is refused. The element must outlive the weak pointer made from it, which the
  // cases capture.
  ObjectSmartPointer<XmlElement> owned =
      testsupport::ParseElement("<zoom zoom='0.0' count='-2' light='300' max='3' pace='Fast' mode='steady'/>");
  WeakObjectSmartPointer<XmlElement> xe(owned);
  struct Case {
    const char* what;
    // Returned as text so that int and float readers fit one table. The call must be repeatable,
    // since the loop makes it twice.
    std::function<std::string()> read;  // the value read, in words
    std::string head;                   // the report; empty: none
    std::string given;                  // the value read, or given back after the report
  };
  const std::string attribute = "Error: The attribute \"";
  // A refused value is replaced by the rule, not by the default: light is 300, its default is 255,
  // and 0 comes back. A default that is used is not checked, so the 7 for "dark" passes although
  // the rule ends at 5. CheckAttribute takes a value worked out by the caller but quotes the
  // attribute: max 3 against above 5 gives 6.
  const Case cases[] = {
      {"float above", [&] { return DataNumberText(ReadAttribute(xe, "zoom", Above(0.0f))); },
       attribute + "zoom\" of <zoom> is \"0.0\": it must be above 0", "1"},
      {"int at least", [&] { return DataNumberText(ReadAttribute(xe, "count", AtLeast(1))); },
       attribute + "count\" of <zoom> is \"-2\": it must be 1 or more", "1"},
      {"required", [&] { RequireAttribute(xe, "max", false, "\"min\" or less"); return std::string("-"); },
       attribute + "max\" of <zoom> is \"3\": it must be \"min\" or less", "-"},
      {"required kept", [&] { RequireAttribute(xe, "max", true, "anything"); return std::string("-"); }, "", "-"},
      {"kept", [&] { return DataNumberText(ReadAttribute(xe, "count", AtMost(0))); }, "", "-2"},
      {"given", [&] { return DataNumberText(ReadAttributeOrDef(xe, "light", 255, Between(0, 255))); },
       attribute + "light\" of <zoom> is \"300\": it must be between 0 and 255", "0"},
      {"default unchecked", [&] { return DataNumberText(ReadAttributeOrDef(xe, "dark", 7, Between(0, 5))); }, "",
       "7"},
      {"computed", [&] { return DataNumberText(CheckAttribute(xe, "max", 3, Above(5, "min"))); },
       attribute + "max\" of <zoom> is \"3\": it must be above \"min\"", "6"},
      {"not given", [&] { return DataNumberText(CheckAttribute(xe, "step", 0, OtherThan(0))); },
       attribute + "step\" of <zoom> is not given: it must be other than 0", "1"},
      {"choice", [&] { return DataNumberText(ReadChoice(xe, "pace", PACE_WORDS)); },
       attribute + "pace\" of <zoom> is \"Fast\": it must be \"slow\", \"steady\" or \"fast\"", "1"},
      {"chosen", [&] { return DataNumberText(ReadChoiceOrDef(xe, "mode", 3, PACE_WORDS)); }, "", "2"},
      {"choice default", [&] { return DataNumberText(ReadChoiceOrDef(xe, "walk", 3, PACE_WORDS)); }, "", "3"},
      {"first word given", [&] { return DataNumberText(ReadChoiceOrFirst(xe, "mode", PACE_WORDS)); }, "", "2"},
      {"first word", [&] { return DataNumberText(ReadChoiceOrFirst(xe, "walk", PACE_WORDS)); }, "", "1"},
      {"value", [&] { return DataNumberText(CheckValue("ascent", 2100, Between(1, 63))); },
       "Error: The value \"ascent\" is 2100: it must be between 1 and 63", "1"},
      {"float value", [&] { return DataNumberText(CheckValue("panFactor", 1.5f, Between(0.0f, 1.0f))); },
       "Error: The value \"panFactor\" is 1.5: it must be between 0 and 1", "0"},
      {"word", [&] { return DataNumberText(ChooseWord("pace", "run", PACE_WORDS)); },
       "Error: The value \"pace\" is \"run\": it must be \"slow\", \"steady\" or \"fast\"", "1"},
      {"known word", [&] { return DataNumberText(ChooseWord("pace", "fast", PACE_WORDS)); }, "", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ReportedFailure failure = CaptureFailure([&] { c.read(); });
    EXPECT_EQ(failure.Head(), c.head);
    // Reports name the file of the code that asked for the value, not that of the checking
    // helpers.
    EXPECT_EQ(failure.File(), c.head.empty() ? "" : THIS_FILE);
    EXPECT_EQ(GivenBackWhileUnwinding(c.read), c.given);
  }
  owned->MarkAllVisited();
}

// A number a report computes reads back as itself, in its shortest form of six digits at least.
TEST_F(DataChecksTest, ANumberInAReportReadsBackAsItself) {
  // The long values guard against loss of digits: 1234567 needs seven, and 16777217 is 2 to the
  // 24th plus 1, which a float cannot hold, so a double that passed through one would come out
  // changed.
  const std::pair<std::string, const char*> cases[] = {
      {DataNumberText(2147483647), "2147483647"},
      {DataNumberText(0.01f), "0.01"},
      {DataNumberText(1e6f), "1e+06"},
      {DataNumberText(1234567.0f), "1234567"},
      {DataNumberText(2147483648.0f), "2147483648"},
      {DataNumberText(std::numeric_limits<float>::max()), "3.4028235e+38"},
      {DataNumberText(std::numeric_limits<float>::denorm_min()), "1.4013e-45"},
      {DataNumberText(0.1), "0.1"},
      {DataNumberText(16777217.0), "16777217"},
      {DataNumberText(1e300), "1e+300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.first, c.second);
  }
  // The refused number and the bound in the rule's words are written in the same way, so 1e9f
  // appears as 1e+09.
  EXPECT_EQ(CaptureFailure([] { CheckValue("total", 2147483648.0f, AtMost(1e9f)); }).Head(),
            "Error: The value \"total\" is 2147483648: it must be 1e+09 or less");
}

// The holders of the child walks, each on its own line of a file.
const char* const HOLDERS_TEXT =
    "<root>\n"
    "  <empty/>\n"
    "  <list>\n"
    "    <item n=\"1\"/>\n"
    "    <other/>\n"
    "  </list>\n"
    "  <paces>\n"
    "    <fast/>\n"
    "    <walk/>\n"
    "  </paces>\n"
    "  <twice>\n"
    "    <a/>\n"
    "    <a/>\n"
    "  </twice>\n"
    "</root>\n";

TEST_F(DataChecksTest, TheChildSentencesAreSaidAtTheElementAtFault) {
  // The text goes through a real file because the expected place names both its path and the line
  // of an element.
  _folder.Write("holders.xml", HOLDERS_TEXT);
  // Keeps the document alive for the weak pointers taken from it below.
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(_folder.File("holders.xml")));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  WeakObjectSmartPointer<XmlElement> empty = root->GetFirstChildElement("empty");
  WeakObjectSmartPointer<XmlElement> list = root->GetFirstChildElement("list");
  WeakObjectSmartPointer<XmlElement> paces = root->GetFirstChildElement("paces");
  WeakObjectSmartPointer<XmlElement> twice = root->GetFirstChildElement("twice");
  struct Case {
    const char* what;
    std::function<std::string()> walk;  // what was read, then whether every child was
    // The walk's result is compared separately, as a thrown report leaves no result behind.
    std::string head;                   // the report; empty: none
    const char* element;                // the element it is told at, and its line
    int line;
    std::string walked;
  };
  std::string read;
  // Appends the name of each child handed to it, so the collected text shows which children were
  // read before or despite a report.
  const auto readItem = [&read](WeakObjectSmartPointer<XmlElement> child) {
    read += child->NameUnmarked().str() + " ";
  };
  // Appends the table's number, not the element's name: <fast> adds 3.
  const auto readPace = [&read](WeakObjectSmartPointer<XmlElement>, int pace) { read += Int::ToString(pace) + " "; };
  // The argument is a finished walk, so read is already filled when the body joins it. In <list>,
  // <item> is read and <other> refused, which gives "item cut". An empty holder that is reported
  // still counts as whole, because no child was refused.
  const auto walked = [&read](bool isWhole) { return read + (isWhole ? "whole" : "cut"); };
  const Case cases[] = {
      {"required first child", [&] { return std::string(GetRequiredFirstChild(empty) == NULL ? "none" : "one"); },
       "Error: <empty> holds no element", "<empty>", 2, "none"},
      {"each child of none", [&] { return walked(ReadEachChild(empty, "item", readItem)); },
       "Error: <empty> holds no element", "<empty>", 2, "whole"},
      {"any number of none", [&] { return walked(ReadChildren(empty, ChildCount::ANY, "item", readItem)); }, "", "",
       0, "whole"},
      {"each child, one misplaced", [&] { return walked(ReadEachChild(list, "item", readItem)); },
       "Error: <other> may not stand in <list>, which holds <item>", "<other>", 5, "item cut"},
      {"children of a table",
       [&] { return walked(ReadChildren(paces, ChildCount::AT_LEAST_ONE, PACE_WORDS, readPace)); },
       "Error: <walk> may not stand in <paces>, which holds <slow>, <steady> and <fast>", "<walk>", 9, "3 cut"},
      {"none of one kind", [&] { ReportHoldsNone(list, "<frame>"); return walked(true); },
       "Error: <list> holds no <frame>", "<list>", 3, "whole"},
      {"given twice",
       [&] {
         // The caller does the comparing and passes false for a number already seen; the check
         // itself only words the report, placed at the later element.
         CheckNewAmongSiblings(list->GetFirstChildElement("item"), "n", false, "number");
         return walked(true);
       },
       "Error: The attribute \"n\" of <item> is \"1\": it must be a number that no <item> before it has",
       "<item>", 4, "whole"},
      {"a child taken once, given twice", [&] { return std::string(GetChildOnce(twice, "a") == NULL ? "none" : "one"); },
       "Error: The element <a> is given twice in <twice>", "<a>", 13, "one"},
      {"a child taken once, given none", [&] { return std::string(GetChildOnce(empty, "a") == NULL ? "none" : "one"); },
       "", "", 0, "none"},
      {"a root of another name",
       [&] { return std::string(CheckRootName(root, "holders", "\"holders.xml\"") ? "kept" : "refused"); },
       "Error: The root of \"holders.xml\" is <root>: it must be <holders>", "<root>", 1, "refused"},
      {"a root of its name", [&] { return std::string(CheckRootName(root, "root", "\"holders.xml\"") ? "kept" : "refused"); },
       "", "", 0, "kept"},
      {"a count of children", [&] { ReportChildCount(list, "item", 1, "fewer than its \"n\" 2"); return walked(true); },
       "Error: <list> holds 1 <item>, fewer than its \"n\" 2", "<list>", 3, "whole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The walks append to one shared string, so it has to be emptied before each of the two runs
    // or the second would hold the children of the first.
    read.clear();
    testsupport::ReportedFailure failure = CaptureFailure([&] { c.walk(); });
    EXPECT_EQ(failure.Head(), c.head);
    EXPECT_EQ(failure.File(), c.head.empty() ? "" : THIS_FILE);
    // A case without a report has no place either. Otherwise the place is the element at fault,
    // which for a misplaced child is the child and not its holder.
    EXPECT_EQ(failure.Place(), c.head.empty() ? ""
                                              : "While reading " + std::string(c.element) + " in \"" +
                                                    _folder.File("holders.xml") + "\", line " + std::to_string(c.line));
    read.clear();
    // With the report silent, the walk runs to its end: a child given twice is still returned, and
    // a root of the wrong name still answers false.
    EXPECT_EQ(GivenBackWhileUnwinding(c.walk), c.walked);
  }
  root->MarkAllVisited();
}

TEST_F(DataChecksTest, AListJoinsItsLastItemWithOrForWordsAndWithAndForElements) {
  // One list feeds both joins. Two items show that the last pair has no comma, and three that a
  // comma stands only between the earlier ones.
  const struct {
    std::vector<const char*> items;
    const char* words;
    const char* elements;
  } cases[] = {
      {{"a"}, "\"a\"", "<a>"},
      {{"a", "b"}, "\"a\" or \"b\"", "<a> and <b>"},
      {{"a", "b", "c"}, "\"a\", \"b\" or \"c\"", "<a>, <b> and <c>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChoiceWords(c.items), c.words);
    EXPECT_EQ(ElementNames(c.items), c.elements);
  }
  // The table form must give the same words as a plain list, leaving out the numbers.
  EXPECT_EQ(ChoiceWords(PACE_WORDS), "\"slow\", \"steady\" or \"fast\"");
}

TEST_F(DataChecksTest, TheSharedSentencesAreSaidInTheReportersFile) {
  // A name is shown bare unless NameShown asks for apostrophes or the caller wraps it in Quoted,
  // whereas the sentences for a name used twice and for an alias add the quotes themselves. The
  // alias sentence repeats its kind in lower case, so "Texture" becomes "no texture". An optional
  // reason follows a colon, and leaving it out must leave no colon behind.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] { ReportNotFound("Texture", "Fish"); }, "Error: Texture Fish not found"},
      {[] { ReportNotFound("Message receiver", "x", NameShown::IN_APOSTROPHES); },
       "Error: Message receiver 'x' not found"},
      {[] { ReportNotFound("Sound", Quoted("a"), NameShown::BARE, "it is a <sampleEx>, not a plain sample"); },
       "Error: Sound \"a\" not found: it is a <sampleEx>, not a plain sample"},
      {[] { ReportUsedTwice("Sound name", "click"); }, "Error: Sound name \"click\" is used twice"},
      {[] { ReportAliasOfNothing("Texture", "b", "a"); },
       "Error: Texture \"b\" is an alias of \"a\", which names no texture loaded before it"},
      {[] { ReportCorrupted("save.dat"); }, "Error: save.dat - file corrupted"},
      {[] { ReportAboveTheMost("The shelves of this shop hold", "40 items", "one shop may hold"); },
       "Error: The shelves of this shop hold more than 40 items, the most that one shop may hold"},
      {[] { ReportBrokenRule("The argument \"t\" of ease", "2", "between 0 and 1"); },
       "Error: The argument \"t\" of ease is 2: it must be between 0 and 1"},
      {[] { ReportHasNo("Level \"3\"", "born cell"); }, "Error: Level \"3\" has no born cell"},
      {[] { ReportHasNo("Level \"3\"", "born cell", "new chips enter there"); },
       "Error: Level \"3\" has no born cell: new chips enter there"},
  };
  for (const auto& c : cases) {
    testsupport::ReportedFailure failure = CaptureFailure(c.first);
    EXPECT_EQ(failure.Head(), c.second);
    // The lambdas stand in this file, so a sentence shared by many callers must still be reported
    // at the place that used it.
    EXPECT_EQ(failure.File(), THIS_FILE) << c.second;
  }
}

}  // namespace
