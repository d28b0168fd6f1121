// The sentences of a data fault, each written once.
#include "core/DataReports.h"

#include <cstddef>

#include "core/AssertionFailed.h"
#include "core/DataNumberText.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"

namespace {

// The items, each shown by show, joined with ", " and, before the last, with lastJoin.
template <class Show>
std::string JoinedList(const std::vector<const char*>& items, const char* lastJoin, const Show& show) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // lastJoin goes in only before the last item: with three items and " or ", i = 1 adds ", "
      // and i = 2 adds " or ", giving `a, b or c`. One item gets no join, and an empty list gives
      // an empty text.
      text += i + 1 == items.size() ? lastJoin : ", ";
    }
    text += show(items[i]);
  }
  return text;
}

std::string ElementName(const std::string& name) { return "<" + name + ">"; }

// An attribute's value where the data gives none.
const char* const NOT_GIVEN = "not given";

}  // namespace

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The parts go in as they come, so the caller quotes or brackets the value, and rule must read on
// from "it must be": `The value "x" is 7: it must be ` and then the rule.
std::string BrokenRuleText(const std::string& subject, const std::string& value, const std::string& rule) {
  return subject + " is " + value + ": it must be " + rule;
}

// Opens no ReadingContext of its own: a caller that knows the place opens one first and keeps it
// alive across this call, as ReportWrongRoot does.
void ReportBrokenRule(const std::string& subject, const std::string& value, const std::string& rule,
                      const char* file, int line) {
  CheckFailed("Error", BrokenRuleText(subject, value, rule), file, line);
}

// Only builds the sentence and reports nothing; the caller decides how the failure is raised.
std::string WrongCallText(const std::string& call, const std::string& takes, const std::string& fault) {
  return call + " takes " + takes + ": " + fault;
}

std::string StartScriptWithoutTreeText(const std::string& script) {
  return "The script " + Quoted(script) + " loaded no control tree: it must call LoadControlTree";
}

std::string ScriptOverBudgetText(long long budget) {
  return "A script call has run " + std::to_string(budget) +
         " instructions without returning, the most one may: it is stopped";
}

// The shift by 20 divides by 1048576 and rounds down, so a limit of 67108864 reads as 64 MiB and
// one below a MiB would read as 0. The refused block is told in plain bytes.
std::string ScriptOverMemoryText(std::size_t limit, std::size_t block) {
  return "The scripts would hold more than " + std::to_string(limit >> 20) + " MiB, the most they may: a block of " +
         std::to_string(block) + " bytes is refused";
}

// name and element come bare and get their quotes and brackets here, but value must come ready to
// show. That lets NOT_GIVEN stand unquoted, distinct from an attribute whose text is "not given".
std::string BadAttributeText(const std::string& name, const std::string& element, const std::string& value,
                             const std::string& rule) {
  return BrokenRuleText("The attribute " + Quoted(name) + " of " + ElementName(element), value, rule);
}

// Looks the attribute up again for its text, so the report shows what the data holds, even where
// the caller checked a number computed from it.
void ReportBadAttribute(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const std::string& rule,
                        const char* file, int line) {
  ReadingContext context(xe);
  WeakObjectSmartPointer<XmlAttribute> attribute = xe->GetAttribute(name);
  // Opened inside the element's context, for the place the attribute itself carries; with no
  // attribute there is none to give, and the null test must come before _origin is read. Both
  // contexts live to the end of the function, so they still stand when CheckFailed runs.
  ReadingContext filledIn(attribute == NULL ? KeptPlace::NONE : attribute->_origin);
  const std::string value = attribute == NULL ? NOT_GIVEN : Quoted(attribute->GetValue());
  CheckFailed("Error", BadAttributeText(name, xe->NameUnmarked().str(), value, rule), file, line);
}

// Needs no element, just a kept place and names, so it can run after the element is gone. The
// value is always quoted here, so this form cannot say that an attribute was not given.
void ReportBadAttribute(KeptPlace place, const std::string& element, const std::string& name,
                        const std::string& value, const std::string& rule, const char* file, int line) {
  ReadingContext context(place);
  CheckFailed("Error", BadAttributeText(name, element, Quoted(value), rule), file, line);
}

// valueText is shown as it comes: CheckValue passes a bare number, ChooseWord a word already
// quoted.
void ReportBadValue(const std::string& what, const std::string& valueText, const std::string& rule,
                    const char* file, int line) {
  ReportBrokenRule("The value " + Quoted(what), valueText, rule, file, line);
}

std::string ChoiceWords(const std::vector<const char*>& words) {
  return JoinedList(words, " or ", [](const char* word) { return Quoted(word); });
}

std::string ElementNames(const std::vector<const char*>& names) {
  return JoinedList(names, " and ", [](const char* name) { return ElementName(name); });
}

// A note is added after a colon, and an empty one leaves no colon behind: `Sound 'splash' not
// found`.
void ReportNotFound(const std::string& kind, const std::string& name, NameShown shown, const std::string& note,
                    const char* file, int line) {
  const std::string shownName = shown == NameShown::IN_APOSTROPHES ? "'" + name + "'" : name;
  CheckFailed("Error", kind + " " + shownName + " not found" + (note.empty() ? "" : ": " + note), file, line);
}

// The space before where is added here, so where starts with its first word, and an empty one ends
// the sentence at "twice".
void ReportUsedTwice(const std::string& what, const std::string& name, const std::string& where, const char* file,
                     int line) {
  CheckFailed("Error", what + " " + Quoted(name) + " is used twice" + (where.empty() ? "" : " " + where), file, line);
}

void ReportAliasOfNothing(const std::string& kind, const std::string& name, const std::string& target,
                          const char* file, int line) {
  std::string lower = kind;
  for (char& c : lower) {
    // kind opens the sentence with its capital and comes again in the middle, so a lowered copy is
    // used there. Only A to Z change ('S', 83, becomes 83 - 65 + 97 = 115, 's'); the bytes of
    // other letters pass untouched, whatever the locale.
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  CheckFailed("Error",
              kind + " " + Quoted(name) + " is an alias of " + Quoted(target) + ", which names no " + lower +
                  " loaded before it",
              file, line);
}

// what must bring its own verb and whole must finish the clause: "The list holds", "100" and "a
// list may hold" give `The list holds more than 100, the most that a list may hold`.
void ReportAboveTheMost(const std::string& what, const std::string& most, const std::string& whole,
                        const char* file, int line) {
  CheckFailed("Error", what + " more than " + most + ", the most that " + whole, file, line);
}

void ReportCorrupted(const std::string& fileName, const char* file, int line) {
  CheckFailed("Error", fileName + " - file corrupted", file, line);
}

void ReportMisplacedChild(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what, const char* file, int line) {
  // The place told is the child's, since that is the element to move or rename; the holder appears
  // by name alone.
  ReadingContext context(child);
  CheckFailed("Error",
              ElementName(child->NameUnmarked().str()) + " may not stand in " +
                  ElementName(holder->NameUnmarked().str()) + ", which holds " + what,
              file, line);
}

// With no child to point at, the place is the holder's. what is put in without brackets, so a
// caller can pass a plain word such as "element" or names already bracketed by ElementNames.
void ReportHoldsNone(WeakObjectSmartPointer<XmlElement> holder, const std::string& what, const char* file,
                     int line) {
  ReadingContext context(holder);
  CheckFailed("Error", ElementName(holder->NameUnmarked().str()) + " holds no " + what, file, line);
}

void ReportWrongRoot(WeakObjectSmartPointer<XmlElement> root, const std::string& what, const std::string& expected,
                     const char* file, int line) {
  // Must outlive the call below, which opens no context itself.
  ReadingContext context(root);
  ReportBrokenRule("The root of " + what, ElementName(root->NameUnmarked().str()), ElementName(expected), file, line);
}

void ReportGivenTwice(WeakObjectSmartPointer<XmlElement> holder, WeakObjectSmartPointer<XmlElement> second,
                      const char* file, int line) {
  // Points at the repeated element rather than the first, which is the one GetChildOnce returns.
  ReadingContext context(second);
  CheckFailed("Error",
              "The element " + ElementName(second->NameUnmarked().str()) + " is given twice in " +
                  ElementName(holder->NameUnmarked().str()),
              file, line);
}

// The caller does the comparing and passes its outcome in words, which follow a comma: 3 and
// "cell" in a <row> give `<row> holds 3 <cell>, ` and then comparison.
void ReportChildCount(WeakObjectSmartPointer<XmlElement> holder, const std::string& child, int count,
                      const std::string& comparison, const char* file, int line) {
  ReadingContext context(holder);
  CheckFailed("Error",
              ElementName(holder->NameUnmarked().str()) + " holds " + std::to_string(count) + " " + ElementName(child) +
                  ", " + comparison,
              file, line);
}

// subject is shown as it comes, so an element's name needs its brackets from the caller.
void ReportHasNo(const std::string& subject, const std::string& what, const std::string& why, const char* file,
                 int line) {
  CheckFailed("Error", subject + " has no " + what + (why.empty() ? "" : ": " + why), file, line);
}

// This overload takes the holder as a bare name, for when no element stands for it, and adds the
// brackets itself.
void ReportMisplacedChild(const std::string& holder, WeakObjectSmartPointer<XmlElement> child,
                          const std::string& what, const char* file, int line) {
  ReadingContext context(child);
  CheckFailed("Error",
              ElementName(child->NameUnmarked().str()) + " may not stand in " + ElementName(holder) + ", which holds " +
                  what,
              file, line);
}

void ReportNotTextOnly(WeakObjectSmartPointer<XmlElement> holder, const char* file, int line) {
  ReadingContext context(holder);
  CheckFailed("Error", ElementName(holder->NameUnmarked().str()) + " must hold a text and nothing else", file, line);
}

// where carries its own preposition, as in "inside <a>", because the sentence stops at "may not
// stand".
void ReportOutOfPlace(WeakObjectSmartPointer<XmlElement> element, const std::string& where, const char* file,
                      int line) {
  ReadingContext context(element);
  CheckFailed("Error", ElementName(element->NameUnmarked().str()) + " may not stand " + where, file, line);
}

// Both numbers take the float form of DataNumberText, so 0.5 and 12 give `(0.5, 12)` with no
// trailing zeros.
std::string PointWords(float x, float y) { return "(" + DataNumberText(x) + ", " + DataNumberText(y) + ")"; }
