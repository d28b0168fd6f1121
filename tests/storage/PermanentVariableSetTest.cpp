// Stored values and variable sets: kinds, defaults, listener references, order and the XML form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/Int.h"
#include "core/XmlDocumentRead.h"
#include "storage/PermanentVariableSet.h"
#include "support/FailureCapture.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::CountingValueListener;

// The set takes listeners as weak pointers, while each test keeps the owning pointer. A listener
// must therefore stay alive for as long as a set still refers to it.
typedef WeakObjectSmartPointer<PermanentValueListener> ListenerPointer;

// Wraps an owning pointer for AddListener and RemoveListener, so the call sites stay short.
ListenerPointer Pointer(const ObjectSmartPointer<CountingValueListener>& listener) { return ListenerPointer(listener); }

// The names of the Variable elements that a set writes, in order.
std::vector<std::string> WrittenNames(const PermanentVariableSet& set) {
  // The set writes its Variable elements as children of a scratch parent, and the names are then
  // collected by walking from sibling to sibling until the pointer is null. A set that writes
  // nothing gives an empty vector.
  ObjectSmartPointer<XmlElement> parent(new XmlElement("Globals"));
  set.WriteToXml(WeakObjectSmartPointer<XmlElement>(parent));
  std::vector<std::string> names;
  for (WeakObjectSmartPointer<XmlElement> child = parent->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    names.push_back(child->GetStringAttribute("name"));
  }
  parent->MarkAllVisited();
  return names;
}

// Reads a set from the text of one element.
void ReadSet(PermanentVariableSet& set, const std::string& text) {
  // The reader takes a begin pointer and an end pointer one past the last character, so the length
  // comes from the string and not from a closing zero. The document lives until the read is over,
  // because GetRoot hands out an element that belongs to it.
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  set.ReadFromXml(document->GetRoot());
}

TEST(PermanentVariableSet, SettingAnEqualValueStillReleasesEveryListener) {
  PermanentVariableSet set;
  set.SetInt("x", 3);
  ObjectSmartPointer<CountingValueListener> listener(new CountingValueListener);
  set.AddListener("x", Pointer(listener));
  EXPECT_EQ(listener->_referenceCount, 1);
  // The value is 3 already, yet the set counts as a change: the reference goes from 1 to 0 and the
  // listener is told once. After that the listener is no longer registered and must be added again
  // to hear of the next set.
  set.SetInt("x", 3);
  EXPECT_EQ(listener->_changes, 1);
  EXPECT_EQ(listener->_referenceCount, 0);
}

TEST(PermanentVariableSet, TheKindFollowsTheLastSetAndIsNeverConverted) {
  PermanentVariableSet set;
  set.SetString("x", "text");
  // The second set replaces both the kind and the value, so nothing of the string is left.
  set.SetInt("x", 4);
  EXPECT_EQ(set.GetInt("x"), 4);
  // EXPECT_EXIT runs its statement in a child process, so the exit with code 1 leaves this process
  // and its set untouched.
  EXPECT_EXIT(set.GetString("x"), ::testing::ExitedWithCode(1),
              "Error: The type of the variable \"x\" is int: it must be string, as it is read");
}

TEST(PermanentVariableSet, GetOrDefStoresTheFirstDefaultOnly) {
  PermanentVariableSet set;
  EXPECT_EQ(set.GetIntOrDef("n", 5), 5);
  EXPECT_TRUE(set.IsDefined("n"));
  // The first call stored 5 under "n", so the new default 7 is ignored and 5 comes back.
  EXPECT_EQ(set.GetIntOrDef("n", 7), 5);
  EXPECT_EQ(set.GetStringOrDef("s", "a\tb"), "a\tb");
  EXPECT_EQ(set.GetBoolOrDef("b", true), true);
  EXPECT_EQ(set.GetFloatOrDef("f", -2.5f), -2.5f);
  // One entry for each of n, s, b and f: the second read of "n" added none.
  EXPECT_EQ(set._variables.size(), 4u);
}

TEST(PermanentVariableSet, GetOrDefOfAnotherKindFailsAndStoresNothing) {
  PermanentVariableSet set;
  set.SetInt("x", 1);
  {
    // Within this scope a failed assertion throws instead of ending the process, so the same set
    // can be inspected afterwards. EXPECT_EXIT could not show that, as its child's changes are
    // lost.
    AssertionCatchScope scope;
    EXPECT_THROW(set.GetStringOrDef("x", "d"), AssertionFailedException);
  }
  // The failed read with a default of another kind has neither replaced the stored int nor changed
  // its value.
  EXPECT_EQ(set.GetInt("x"), 1);
}

TEST(PermanentVariableSet, AFloatThatIsNoFiniteNumberIsRefusedAndTheOldValueKept) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{std::numeric_limits<float>::infinity(), "inf"},
               {-std::numeric_limits<float>::infinity(), "-inf"},
               {std::numeric_limits<float>::quiet_NaN(), "nan"}};
  for (const auto& c : cases) {
    // A new set for each case keeps "g" undefined until the default is tried.
    PermanentVariableSet set;
    set.SetFloat("f", 2.5f);
    // The refusal must come before the assignment: if the value were stored first, the 2.5 checked
    // below would be gone.
    const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { set.SetFloat("f", c.value); });
    EXPECT_EQ(failure.Head(),
              std::string("Error: The float \"f\" is ") + c.text + ": it must be between -3.4e38 and 3.4e38");
    EXPECT_EQ(set.GetFloat("f"), 2.5f) << c.text;
    // A default goes through the same range check as a direct set, and with the same message,
    // although here no older value exists to fall back on.
    const testsupport::ReportedFailure byDefault =
        testsupport::CaptureFailure([&] { set.GetFloatOrDef("g", c.value); });
    EXPECT_EQ(byDefault.Head(),
              std::string("Error: The float \"g\" is ") + c.text + ": it must be between -3.4e38 and 3.4e38");
    EXPECT_FALSE(set.IsDefined("g")) << "a default that is no finite number is not stored: " << c.text;
  }
  PermanentVariableSet set;
  // The limits themselves are allowed. The largest float is about 3.4028e38, slightly above the
  // rounded 3.4e38 in the message, so a check against the rounded figure would refuse it.
  for (float largest : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}) {
    set.SetFloat("f", largest);
    EXPECT_EQ(set.GetFloat("f"), largest) << "the largest floats are finite and kept";
  }
}

// Pairs the kind word of the message with the getter that must produce it. These words are written
// "Int" or "XML", unlike the lower-case "int" and "xml" of the type-mismatch message and the type
// attribute.
struct MissingCase {
  const char* kind;
  // Takes the set as a parameter so that each case can run against its own empty set.
  std::function<void(PermanentVariableSet&)> get;
};

TEST(PermanentVariableSet, AMissingVariableIsReportedByKind) {
  const MissingCase cases[] = {
      {"Int", [](PermanentVariableSet& s) { s.GetInt("nope"); }},
      {"Bool", [](PermanentVariableSet& s) { s.GetBool("nope"); }},
      {"Float", [](PermanentVariableSet& s) { s.GetFloat("nope"); }},
      {"String", [](PermanentVariableSet& s) { s.GetString("nope"); }},
      {"XML", [](PermanentVariableSet& s) { s.GetXml("nope"); }},
  };
  for (const MissingCase& c : cases) {
    PermanentVariableSet set;
    EXPECT_EXIT(c.get(set), ::testing::ExitedWithCode(1), std::string("Error: ") + c.kind + " variable nope does not exist")
        << c.kind;
  }
}

TEST(PermanentVariableSet, MissingNamesAreNeverCreatedByLookups) {
  PermanentVariableSet set;
  // The scope covers the rest of the test, since three different calls have to fail in this one
  // process before the map is examined.
  AssertionCatchScope scope;
  EXPECT_THROW(set.GetInt("a"), AssertionFailedException);
  EXPECT_THROW(set.Undefine("a"), AssertionFailedException);
  ObjectSmartPointer<CountingValueListener> listener(new CountingValueListener);
  // The failed call must not leave a reference counted either, because a listener asserts at its
  // destruction that its count is zero.
  EXPECT_THROW(set.AddListener("a", Pointer(listener)), AssertionFailedException);
  EXPECT_FALSE(set.IsDefined("a"));
  // IsDefined alone would not reveal an entry with the invalid kind, so the map itself is checked.
  // A lookup that inserts on a miss, as operator[] of a standard map does, would fail here.
  EXPECT_TRUE(set._variables.empty());
}

TEST(PermanentVariableSet, AListenerOfTwoValuesIsToldWhenTheSecondReferenceGoes) {
  PermanentVariableSet set;
  set.SetInt("a", 1);
  set.SetInt("b", 2);
  ObjectSmartPointer<CountingValueListener> listener(new CountingValueListener);
  set.AddListener("a", Pointer(listener));
  set.AddListener("b", Pointer(listener));
  // The count falls from 2 to 1. The listener is told only when it reaches zero, so the change of
  // "a" goes unreported for now.
  set.Undefine("a");
  EXPECT_EQ(listener->_changes, 0);
  // An explicit removal is a release like any other: the count goes from 1 to 0 and the listener
  // is told, although "b" still holds 2.
  set.RemoveListener("b", Pointer(listener));
  EXPECT_EQ(listener->_changes, 1);
  EXPECT_EQ(listener->_referenceCount, 0);
}

TEST(PermanentVariableSet, ReleaseListenersDropsEveryReference) {
  PermanentVariableSet set;
  set.SetInt("a", 1);
  set.SetString("b", "x");
  ObjectSmartPointer<CountingValueListener> first(new CountingValueListener);
  ObjectSmartPointer<CountingValueListener> second(new CountingValueListener);
  set.AddListener("a", Pointer(first));
  set.AddListener("b", Pointer(second));
  // Both values lose their listeners but keep their contents, and each listener is told once
  // because it held a single reference.
  set.ReleaseListeners();
  EXPECT_EQ(first->_changes, 1);
  EXPECT_EQ(second->_changes, 1);
}

TEST(PermanentVariableSet, AListenerCannotWatchOneValueTwice) {
  PermanentVariableSet set;
  set.SetInt("a", 1);
  ObjectSmartPointer<CountingValueListener> listener(new CountingValueListener);
  set.AddListener("a", Pointer(listener));
  // The second registration is tried in a child process, so here the listener still holds exactly
  // one reference.
  EXPECT_EXIT(set.AddListener("a", Pointer(listener)), ::testing::ExitedWithCode(1),
              "_listeners.find\\(listener\\) == _listeners.end\\(\\)");
  // Locals are destroyed in reverse order, so the listener goes before the set. Without this
  // release its count would still be 1 and its destructor would assert.
  set.ReleaseListeners();
}

TEST(PermanentVariableSet, NamesAreWrittenInByteOrder) {
  PermanentVariableSet set;
  for (const char* name : {"b", "B", "ab", "a", "\xE0", "\x01"}) {
    set.SetInt(name, 1);
  }
  // The bytes are compared as unsigned: 0x01, then B (0x42), a (0x61), b (0x62) and 0xE0. Signed
  // characters would put 0xE0 first. A prefix sorts before the longer name, so "a" stands before
  // "ab".
  EXPECT_EQ(WrittenNames(set), (std::vector<std::string>{"\x01", "B", "a", "ab", "b", "\xE0"}));
}

TEST(PermanentVariableSet, OnlyNamesBeginningWithTempColonAreLeftOut) {
  PermanentVariableSet set;
  // The prefix is the five characters "temp:" in lower case, and the bare prefix counts as well.
  // The near misses lack the colon, differ in case or are too short.
  for (const char* name : {"temp:", "temp:x", "temp:Time scale", "Temp:x", "TEMP:x", "temp", "tempx", "temp x", "tem"}) {
    set.SetInt(name, 1);
  }
  // Three of the nine names are left out. The rest follow byte order: E (0x45) before e (0x65)
  // puts "TEMP:x" first, and the space (0x20) puts "temp x" before "tempx".
  EXPECT_EQ(WrittenNames(set), (std::vector<std::string>{"TEMP:x", "Temp:x", "tem", "temp", "temp x", "tempx"}));
  EXPECT_TRUE(WrittenNames(PermanentVariableSet()).empty());
}

TEST(PermanentVariableSet, EveryKindReadsBackExactly) {
  PermanentVariableSet set;
  set.SetInt("i", Int::MIN_VALUE);
  set.SetBool("b", true);
  // The float next above 1 is about 1.00000012, which a text with six decimals would round back to
  // 1.
  set.SetFloat("f", std::nextafter(1.0f, 2.0f));
  // The literal rounds to the smallest positive float, a denormal that is lost if the conversion
  // flushes to zero.
  set.SetFloat("tiny", 1.0e-45f);
  set.SetFloat("negzero", -0.0f);
  // The count of 11 takes in the ten characters and the literal's closing zero, and one more zero
  // is appended. The value is thus 12 bytes long, with markup characters, line ends, a byte above
  // 0x7F and embedded zeros.
  set.SetString("s", std::string("\x01\r\n\t<&>\"'\xFF", 11) + std::string(1, '\0'));
  ObjectSmartPointer<XmlElement> tank(new XmlElement("Tank"));
  tank->SetStringAttribute("fish", "3");
  set.SetXml("x", tank);
  ObjectSmartPointer<XmlElement> parent(new XmlElement("Globals"));
  set.WriteToXml(WeakObjectSmartPointer<XmlElement>(parent));
  PermanentVariableSet copy;
  // The copy reads the same element tree that was just written. No text is produced or parsed in
  // between, so this checks the attribute forms of the values alone.
  copy.ReadFromXml(WeakObjectSmartPointer<XmlElement>(parent));
  EXPECT_EQ(copy.GetInt("i"), Int::MIN_VALUE);
  EXPECT_TRUE(copy.GetBool("b"));
  EXPECT_EQ(copy.GetFloat("f"), std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(copy.GetFloat("tiny"), 1.0e-45f);
  // Negative zero compares equal to zero, so only the sign bit shows that it survived.
  EXPECT_TRUE(std::signbit(copy.GetFloat("negzero")));
  EXPECT_EQ(copy.GetString("s"), set.GetString("s"));
  EXPECT_EQ(copy.GetXml("x")->GetStringAttribute("fish"), "3");
  EXPECT_EQ(copy.GetXml("x")->GetName(), "Tank");
}

TEST(PermanentVariableSet, SetXmlSharesTheElementAndGetXmlHandsItOut) {
  PermanentVariableSet set;
  ObjectSmartPointer<XmlElement> tank(new XmlElement("Tank"));
  set.SetXml("tank", tank);
  // The element is changed after it was stored. The set sees the 7 because it keeps the element
  // itself and no copy.
  tank->SetStringAttribute("fish", "7");
  EXPECT_EQ(set.GetXml("tank")->GetStringAttribute("fish"), "7");
  set.GetXml("tank")->SetStringAttribute("fish", "8");
  EXPECT_EQ(tank->GetStringAttribute("fish"), "8");
}

struct BadReadCase {
  const char* text;
  // A regular expression that is searched for in the error output. Patterns that end in a line
  // break also fix the end of the message; the one for "01" leaves its tail open.
  const char* failure;
};

TEST(PermanentVariableSet, BadVariableElementsStopTheRead) {
  const BadReadCase cases[] = {
      {"<Globals><Variable name=\"a\" type=\"int\" value=\"1\"/><Variable name=\"a\" type=\"int\" value=\"2\"/></Globals>",
       "Error: Variable name \"a\" is used twice\n"},
      {"<Globals><Value name=\"a\" type=\"int\" value=\"1\"/></Globals>",
       "Error: <Value> may not stand in <Globals>, which holds <Variable>\n"},
      {"<Globals><Variable name=\"a\" type=\"long\" value=\"1\"/></Globals>",
       "Error: The attribute \"type\" of <Variable> is \"long\": it must be \"int\", \"bool\", \"float\", \"string\" or "
       "\"xml\"\n"},
      {"<Globals><Variable name=\"a\" type=\"int\" value=\"01\"/></Globals>", "Error: \"01\" is not an int: "},
      {"<Globals><Variable name=\"a\" type=\"xml\"/></Globals>", "Error: <Variable> holds no element\n"},
  };
  for (const BadReadCase& c : cases) {
    // Each text is read into an empty set, so the duplicate "a" can only come from the text
    // itself.
    PermanentVariableSet set;
    EXPECT_EXIT(ReadSet(set, c.text), ::testing::ExitedWithCode(1), c.failure) << c.text;
  }
}

TEST(PermanentVariableSet, AFailedReadKeepsWhatCameBeforeAndLeavesNoInvalidEntry) {
  PermanentVariableSet set;
  {
    AssertionCatchScope scope;
    // Elements are taken in order: "a" is stored before the unknown type of "b" stops the read,
    // and it is not rolled back. The entry for "b" must not remain behind with the invalid kind.
    EXPECT_THROW(ReadSet(set, "<Globals><Variable name=\"a\" type=\"int\" value=\"1\"/>"
                              "<Variable name=\"b\" type=\"long\" value=\"1\"/></Globals>"),
                 AssertionFailedException);
  }
  EXPECT_EQ(set.GetInt("a"), 1);
  EXPECT_FALSE(set.IsDefined("b"));
}

TEST(PermanentValue, ListenerCountingAssertsItsBounds) {
  ObjectSmartPointer<CountingValueListener> listener(new CountingValueListener);
  // A release at zero would make the count negative, so it asserts.
  EXPECT_EXIT(listener->Release(), ::testing::ExitedWithCode(1), "_referenceCount > 0");
  listener->Acquire();
  // Assigning an empty pointer drops the last owner and destroys the listener while its count is
  // 1. That happens in the child process only; here the listener lives on.
  EXPECT_EXIT(listener = ObjectSmartPointer<CountingValueListener>(), ::testing::ExitedWithCode(1), "_referenceCount == 0");
  // Brings the count back to zero, which tells the listener once and lets it be destroyed at the
  // end of the test.
  listener->Release();
  EXPECT_EQ(listener->_changes, 1);
}

TEST(PermanentValue, ANewValueHasTheInvalidKindUntilItIsRead) {
  EXPECT_EQ(PermanentValue().GetType(), PermanentValue::INVALID_TYPE);
}

}  // namespace
