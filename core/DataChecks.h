// The readers and checks of what a data file gives: each is one line that names what it reads once
// and carries its rule, and a failed one says in words what is wrong, under the place being read. The
// sentences they say are in core/DataReports.h; write none by hand.
//
// The short form of the guide, docs/data-files.md "Checking data in code", which has a line of the
// code and the report for each:
// - An attribute, by its fault: a number, ReadAttribute or ReadAttributeOrDef with a rule (CheckAttribute
//   for a value computed from attributes, CheckValue for one no attribute holds); a word, ReadChoice,
//   ReadChoiceOrDef, ReadChoiceOrFirst or ChooseWord; a relation no rule says, RequireAttribute; a name
//   used twice, ReportUsedTwice or CheckNewAmongSiblings; a child out of place or none, ReadEachChild or
//   ReadChildren (GetRequiredFirstChild, ReportMisplacedChild, ReportHoldsNone for a walk of its own;
//   ReportMisplacedChild(holder's name, ...) where no element holds the child, ReportOutOfPlace where an
//   element further out forbids the place); a child given twice, GetChildOnce; a root of another name,
//   CheckRootName. A point in a sentence: PointWords.
// - A stored value: PermanentStorage::Get<Scope>(name, rule), Require<Scope>, ChooseWord<Scope> and the
//   Ruled... variable views; the rule also goes in a row of game/GameStoredValueRules.cpp.
// - A script's number: CheckScriptNumber with a rule of app/ScriptNumbers.h.
// - A rule's bounds: core/DataBounds.h (a time the engine divides by or steps with is bounds::PERIOD,
//   one it only waits is bounds::DURATION), game/GameBounds.h, game/aquarium/DecorRules.h,
//   game/aquarium/MoneyRules.h; a bound that one reader alone uses is a constant in its file.
// - ReportBadAttribute: a rule the reader checks itself, followed by a fallback of its own; with a place
//   kept by ReadingContext::KeepPlace, a value found wrong when it is used, after its element is gone.
//
// When a report is followed by `return`: a report ends the process, or throws inside a catch scope;
// it returns only while another failure unwinds the stack (AssertionFailed), and the code after it
// then runs once with what it has. The readers below give a value that keeps their rule then, so
// their callers go on without a `return`. After a plain ReportError, write `return` only where the
// next lines would use what was refused (a null pointer, an index past the end), and give back a
// plain value there; never reshape a lookup around the report.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/DataReports.h"
#include "core/DataRule.h"
#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// Reports xe's attribute name as bad unless holds: for a rule no DataRule says (a name that must name
// something, a relation between attributes), in one line with its words. The name becomes a string
// only when it is reported, so a check on a path read often costs no more than its test.
inline void RequireAttribute(WeakObjectSmartPointer<XmlElement> xe, std::string_view name, bool holds,
                             const char* rule, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (__builtin_expect(!holds, 0)) {
    ReportBadAttribute(xe, std::string(name), rule, file, line);
  }
}
// The same for words made of what the data gave.
inline void RequireAttribute(WeakObjectSmartPointer<XmlElement> xe, std::string_view name, bool holds,
                             const std::string& rule, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE()) {
  if (__builtin_expect(!holds, 0)) {
    ReportBadAttribute(xe, std::string(name), rule, file, line);
  }
}

// The value of xe's attribute name, which must be given and keep the rule; int and float.
template <typename T>
T ReadAttribute(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const DataRule<T>& rule,
                const char* file = __builtin_FILE(), int line = __builtin_LINE());
// The same, or defaultValue (which is not checked) when xe lacks the attribute.
template <typename T>
T ReadAttributeOrDef(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, T defaultValue,
                     const DataRule<T>& rule, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// value, which the attribute name of xe gave (read or computed by the caller), when it keeps the
// rule; otherwise the report and the rule's safe value.
template <typename T>
T CheckAttribute(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, T value, const DataRule<T>& rule,
                 const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (__builtin_expect(rule.Holds(value), 1)) {
    return value;
  }
  ReportBadAttribute(xe, name, rule.Words(), file, line);
  return rule.SafeValue();
}

// value, which no attribute holds, when it keeps the rule; otherwise ReportBadValue (`The value "what"
// is 2100: it must be ` + rule) and the rule's safe value.
template <typename T>
T CheckValue(const std::string& what, T value, const DataRule<T>& rule, const char* file = __builtin_FILE(),
             int line = __builtin_LINE()) {
  if (__builtin_expect(rule.Holds(value), 1)) {
    return value;
  }
  ReportBadValue(what, DataNumberText(value), rule.Words(), file, line);
  return rule.SafeValue();
}

// One word a setting takes and the value it stands for; a table of them is the setting's whole
// choice, in the order the words are told.
template <typename T>
struct DataWord {
  const char* word;
  T value;
};

// The words of a table, in its order.
template <typename T, std::size_t N>
std::vector<const char*> WordList(const DataWord<T> (&words)[N]) {
  std::vector<const char*> list;
  for (const DataWord<T>& entry : words) {
    list.push_back(entry.word);
  }
  return list;
}

// A table's words as a choice's rule tells them (`"slow", "steady" or "fast"`), and as the elements a
// holder takes (`<line> and <div>`).
template <typename T, std::size_t N>
std::string ChoiceWords(const DataWord<T> (&words)[N]) {
  return ChoiceWords(WordList(words));
}
template <typename T, std::size_t N>
std::string ElementNames(const DataWord<T> (&words)[N]) {
  return ElementNames(WordList(words));
}

// The entry of words whose word is word; null when none is.
template <typename T, std::size_t N>
const DataWord<T>* FindWord(const DataWord<T> (&words)[N], const std::string& word) {
  for (const DataWord<T>& entry : words) {
    if (word == entry.word) {
      return &entry;
    }
  }
  return nullptr;
}

// The value of word in words, a word that no attribute holds (a field's name, a word of a message);
// one not there is reported as a value that must be one of them (`The value "what" is "word": it must
// be "a", "b" or "c"`), and gives the first value.
template <typename T, std::size_t N>
T ChooseWord(const std::string& what, const std::string& word, const DataWord<T> (&words)[N],
             const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const DataWord<T>* entry = FindWord(words, word);
  if (entry != nullptr) {
    return entry->value;
  }
  ReportBadValue(what, Quoted(word), ChoiceWords(words), file, line);
  return words[0].value;
}

// The value that xe's attribute name chooses, which must be given and be one of words; a word not
// there is reported as a bad attribute that must be one of them, and gives the first value.
template <typename T, std::size_t N>
T ReadChoice(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const DataWord<T> (&words)[N],
             const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const DataWord<T>* entry = FindWord(words, xe->GetStringAttribute(name));
  if (entry != nullptr) {
    return entry->value;
  }
  ReportBadAttribute(xe, name, ChoiceWords(words), file, line);
  return words[0].value;
}

// The same, or defaultValue when xe lacks the attribute.
template <typename T, std::size_t N>
T ReadChoiceOrDef(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, T defaultValue,
                  const DataWord<T> (&words)[N], const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  return xe->HasAttribute(name) ? ReadChoice(xe, name, words, file, line) : defaultValue;
}

// The same where the default is the value of the table's first word.
template <typename T, std::size_t N>
T ReadChoiceOrFirst(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, const DataWord<T> (&words)[N],
                    const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  return ReadChoiceOrDef(xe, name, words[0].value, words, file, line);
}

// The first child element of holder, which the data must give: when holder has none, reports
// `<holder> holds no element` at holder's place and gives null (while unwinding).
WeakObjectSmartPointer<XmlElement> GetRequiredFirstChild(WeakObjectSmartPointer<XmlElement> holder,
                                                         const char* file = __builtin_FILE(),
                                                         int line = __builtin_LINE());

// How many child elements a holder must give: any number, or one at least.
enum class ChildCount { ANY, AT_LEAST_ONE };

// Calls read(child, value) for each child element of holder in turn, whose name must be a word of words
// (value: that word's). Another element is reported as misplaced (`<x> may not stand in <holder>,
// which holds <a>, <b> and <c>`), which ends the walk; with AT_LEAST_ONE, a holder of none is reported
// as GetRequiredFirstChild does. Whether every child was read.
template <typename T, std::size_t N, class Read>
bool ReadChildren(WeakObjectSmartPointer<XmlElement> holder, ChildCount count, const DataWord<T> (&words)[N],
                  const Read& read, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  WeakObjectSmartPointer<XmlElement> child =
      count == ChildCount::AT_LEAST_ONE ? GetRequiredFirstChild(holder, file, line) : holder->GetFirstChildElement();
  for (; child != NULL; child = child->GetNextElement()) {
    const DataWord<T>* entry = FindWord(words, child->GetName());
    if (entry == nullptr) {
      ReportMisplacedChild(holder, child, ElementNames(words), file, line);
      return false;
    }
    read(child, entry->value);
  }
  return true;
}

// The same for children of the one name childName: read(child).
template <class Read>
bool ReadChildren(WeakObjectSmartPointer<XmlElement> holder, ChildCount count, const char* childName,
                  const Read& read, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const DataWord<bool> words[] = {{childName, true}};
  return ReadChildren(
      holder, count, words, [&read](WeakObjectSmartPointer<XmlElement> child, bool) { read(child); }, file, line);
}

// The walk most holders need: one child at least, each named childName.
template <class Read>
bool ReadEachChild(WeakObjectSmartPointer<XmlElement> holder, const char* childName, const Read& read,
                   const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  return ReadChildren(holder, ChildCount::AT_LEAST_ONE, childName, read, file, line);
}

// Reports, at xe's place, that its attribute name repeats what an element of its kind before it gave:
// it must be `a <what> that no <element> before it has`. isNew: whether no sibling before xe gave it.
void CheckNewAmongSiblings(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, bool isNew,
                           const std::string& what, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE());

// Whether root, a file's root element, has the name expected; another is reported at its place as
// `The root of ` + what + ` is <other>: it must be <expected>` (what: the file in words, "\"ini.xml\"").
bool CheckRootName(WeakObjectSmartPointer<XmlElement> root, const char* expected, const std::string& what,
                   const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The child element name of holder, which holder takes once at most: null when there is none. A second
// one is reported at its place as `The element <name> is given twice in <holder>`.
WeakObjectSmartPointer<XmlElement> GetChildOnce(WeakObjectSmartPointer<XmlElement> holder, const std::string& name,
                                                const char* file = __builtin_FILE(), int line = __builtin_LINE());
