// Variable sets: lookups, typed getters and setters, defaults, listeners and the XML form.
#include "storage/PermanentVariableSet.h"

#include <cfloat>

#include "core/AssertOrReturn.h"
#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"

namespace {
// A float the save can hold: a finite one, whose stored form reads back (the largest float is about 3.4e38).
constexpr DataRule<float> STORABLE_FLOAT = Between(-FLT_MAX, InWords("-3.4e38"), FLT_MAX, InWords("3.4e38"));

// Answered when a failed lookup is reported while an exception unwinds (the reporter returns).
const PermanentValue& NoValue() {
  static const PermanentValue* noValue = new PermanentValue();
  return *noValue;
}
}  // namespace

bool PermanentVariableSet::IsDefined(const std::string& name) const { return _variables.find(name) != _variables.end(); }

void PermanentVariableSet::Undefine(const std::string& name) {
  auto i = _variables.find(name);
  AssertOrReturn(i != _variables.end(), );
  _variables.erase(i);
}

const PermanentValue& PermanentVariableSet::Find(const std::string& name, const char* kind) const {
  auto i = _variables.find(name);
  if (i == _variables.end()) {
    // "Int variable x does not exist": the engine's long-standing words, which scripts meet through the
    // storage calls they make, kept as they read; the name stands bare in them.
    const ReadingContext context(_readFrom);
    ReportError(std::string(kind) + " variable " + name + " does not exist");
    return NoValue();
  }
  return i->second;
}

namespace {
typedef std::map<std::string, PermanentValue>::const_iterator Entry;

// The element a stored value is read from, named in the place of a report on it.
constexpr char VARIABLE_ELEMENT[] = "Variable";

// What differs between the kinds of stored value: the name in reports, the typed read (which
// checks the kind) and the check that a default just stored reads back equal.
template <class T>
struct StoredKind;

template <>
struct StoredKind<int> {
  static constexpr const char* NAME = "Int";
  static constexpr PermanentValue::Type TYPE = PermanentValue::INT_TYPE;
  static int Read(const PermanentValue& value) { return value.GetInt(); }
  static void CheckDefault(Entry i, int defaultValue) { Assert(i->second.GetInt() == defaultValue); }
};

template <>
struct StoredKind<bool> {
  static constexpr const char* NAME = "Bool";
  static constexpr PermanentValue::Type TYPE = PermanentValue::BOOL_TYPE;
  static bool Read(const PermanentValue& value) { return value.GetBool(); }
  static void CheckDefault(Entry i, bool defaultValue) { Assert(i->second.GetBool() == defaultValue); }
};

template <>
struct StoredKind<float> {
  static constexpr const char* NAME = "Float";
  static constexpr PermanentValue::Type TYPE = PermanentValue::FLOAT_TYPE;
  static float Read(const PermanentValue& value) { return value.GetFloat(); }
  static void CheckDefault(Entry i, float defaultValue) { Assert(i->second.GetFloat() == defaultValue); }
};

template <>
struct StoredKind<std::string> {
  static constexpr const char* NAME = "String";
  static constexpr PermanentValue::Type TYPE = PermanentValue::STRING_TYPE;
  static std::string Read(const PermanentValue& value) { return value.GetString(); }
  static void CheckDefault(Entry i, const std::string& defaultValue) {
    Assert(i->second.GetString() == defaultValue);
  }
};

template <>
struct StoredKind<WeakObjectSmartPointer<XmlElement>> {
  static constexpr const char* NAME = "XML";
  static constexpr PermanentValue::Type TYPE = PermanentValue::XML_TYPE;
  static WeakObjectSmartPointer<XmlElement> Read(const PermanentValue& value) { return value.GetXml(); }
  // The stored element is the default itself.
  static void CheckDefault(Entry, const ObjectSmartPointer<XmlElement>&) {}
};
// The value as a T; a value stored with another type (a "Storage.xml" written by hand) is a data
// error that names the variable and both types.
template <class T>
T ReadAs(const std::string& name, const PermanentValue& value) {
  const PermanentValue::Type type = value.GetType();
  if (type != StoredKind<T>::TYPE && type != PermanentValue::INVALID_TYPE) {
    static const char* const TYPE_NAMES[] = {"int", "bool", "float", "string", "invalid", "xml"};
    ReadingContext context(value.SourceFile(), value.SourceLine(), VARIABLE_ELEMENT, sizeof VARIABLE_ELEMENT - 1);
    ReportBrokenRule("The type of the variable " + Quoted(name), TYPE_NAMES[type],
                     std::string(TYPE_NAMES[StoredKind<T>::TYPE]) + ", as it is read");
    return T();
  }
  return StoredKind<T>::Read(value);
}
}  // namespace

template <class T>
T PermanentVariableSet::Get(const std::string& name) const {
  return ReadAs<T>(name, Find(name, StoredKind<T>::NAME));
}

template <class T, class D>
T PermanentVariableSet::GetOrDef(const std::string& name, const D& defaultValue,
                                 bool (*mayStore)(const std::string& name, const D& value)) {
  auto i = _variables.find(name);
  if (i != _variables.end()) {
    return ReadAs<T>(name, i->second);
  }
  if ((mayStore != nullptr && !mayStore(name, defaultValue)) || !IsStorable(name, defaultValue)) {
    return T();
  }
  Store(name, PermanentValue(defaultValue));
  i = _variables.find(name);
  Assert(i != _variables.end());
  StoredKind<T>::CheckDefault(i, defaultValue);
  return StoredKind<T>::Read(i->second);
}

template <class T>
T PermanentVariableSet::Get(const std::string& name, const DataRule<T>& rule, const char* file, int line) const {
  const T value = Get<T>(name);
  if (__builtin_expect(rule.Holds(value), 1)) {
    return value;
  }
  ReportUnusable(name, rule.Words(), file, line);
  return rule.SafeValue();
}

template int PermanentVariableSet::Get(const std::string&, const DataRule<int>&, const char*, int) const;
template float PermanentVariableSet::Get(const std::string&, const DataRule<float>&, const char*, int) const;

void PermanentVariableSet::ReportUnusable(const std::string& name, const std::string& rule, const char* file,
                                          int line) const {
  const PermanentValue& value = Find(name, "Stored");
  ReadingContext context(value.SourceFile(), value.SourceLine(), VARIABLE_ELEMENT, sizeof VARIABLE_ELEMENT - 1);
  ReportBadValue(name, Quoted(value.ValueText()), rule, file, line);
}

#define INSTANTIATE_KIND(T, D)                                                    \
  template T PermanentVariableSet::Get<T>(const std::string&) const;             \
  template T PermanentVariableSet::GetOrDef<T, D>(const std::string&, const D&, \
                                                  bool (*)(const std::string&, const D&));

INSTANTIATE_KIND(int, int)
INSTANTIATE_KIND(bool, bool)
INSTANTIATE_KIND(float, float)
INSTANTIATE_KIND(std::string, std::string)
INSTANTIATE_KIND(WeakObjectSmartPointer<XmlElement>, ObjectSmartPointer<XmlElement>)

int PermanentVariableSet::GetInt(const std::string& name) const { return Get<int>(name); }

bool PermanentVariableSet::GetBool(const std::string& name) const { return Get<bool>(name); }

float PermanentVariableSet::GetFloat(const std::string& name) const { return Get<float>(name); }

std::string PermanentVariableSet::GetString(const std::string& name) const { return Get<std::string>(name); }

WeakObjectSmartPointer<XmlElement> PermanentVariableSet::GetXml(const std::string& name) const {
  return Get<WeakObjectSmartPointer<XmlElement>>(name);
}

// Replaces the whole value, listeners included, even with an equal datum.
void PermanentVariableSet::Store(const std::string& name, const PermanentValue& value) {
  auto i = _variables.find(name);
  if (i == _variables.end()) {
    _variables.emplace(name, value);
  } else {
    i->second = value;
  }
}

bool PermanentVariableSet::IsStorableFloat(const std::string& name, float value) {
  if (STORABLE_FLOAT.Holds(value)) {
    return true;
  }
  ReportBrokenRule("The float " + Quoted(name), DataNumberText(value), STORABLE_FLOAT.Words());
  return false;
}

void PermanentVariableSet::SetInt(const std::string& name, int value) { Set(name, value); }

void PermanentVariableSet::SetBool(const std::string& name, bool value) { Set(name, value); }

void PermanentVariableSet::SetFloat(const std::string& name, float value) { Set(name, value); }

void PermanentVariableSet::SetString(const std::string& name, const std::string& value) { Set(name, value); }

void PermanentVariableSet::SetXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value) {
  Set(name, value);
}

int PermanentVariableSet::GetIntOrDef(const std::string& name, int defaultValue) {
  return GetOrDef<int>(name, defaultValue);
}

bool PermanentVariableSet::GetBoolOrDef(const std::string& name, bool defaultValue) {
  return GetOrDef<bool>(name, defaultValue);
}

float PermanentVariableSet::GetFloatOrDef(const std::string& name, float defaultValue) {
  return GetOrDef<float>(name, defaultValue);
}

std::string PermanentVariableSet::GetStringOrDef(const std::string& name, const std::string& defaultValue) {
  return GetOrDef<std::string>(name, defaultValue);
}

WeakObjectSmartPointer<XmlElement> PermanentVariableSet::GetXmlOrDef(const std::string& name,
                                                                     const ObjectSmartPointer<XmlElement>& defaultValue) {
  return GetOrDef<WeakObjectSmartPointer<XmlElement>>(name, defaultValue);
}

void PermanentVariableSet::AddListener(const std::string& name, const ListenerPointer& listener) {
  auto i = _variables.find(name);
  AssertOrReturn(i != _variables.end(), );
  i->second.AddListener(PermanentValue::ListenerReference(listener));
}

// The temporary reference acquires once and goes once: the listener's count falls by exactly one.
void PermanentVariableSet::RemoveListener(const std::string& name, const ListenerPointer& listener) {
  auto i = _variables.find(name);
  AssertOrReturn(i != _variables.end(), );
  i->second.RemoveListener(PermanentValue::ListenerReference(listener));
}

void PermanentVariableSet::ReleaseListeners() {
  for (auto& entry : _variables) {
    entry.second.ReleaseListeners();
  }
}

void PermanentVariableSet::MarkXmlVisited() {
  for (auto& entry : _variables) {
    entry.second.MarkXmlVisited();
  }
}

// A value is read completely before it enters the set, so a bad element leaves no half-read
// (invalid) entry behind that a later save would trip over.
void PermanentVariableSet::ReadFromXml(const WeakObjectSmartPointer<XmlElement>& setXml) {
  _readFrom = ReadingContext::KeepPlace(*setXml.operator->());
  ReadChildren(setXml, ChildCount::ANY, VARIABLE_ELEMENT, [this](WeakObjectSmartPointer<XmlElement> variableXml) {
    // A value that does not parse names the variable's place in the file.
    ReadingContext context(variableXml);
    std::string variableName = variableXml->GetStringAttribute("name");
    if (_variables.find(variableName) != _variables.end()) {
      ReportUsedTwice("Variable name", variableName);
      return;
    }
    PermanentValue value;
    value.ReadFromXml(variableXml);
    _variables.emplace(variableName, value);
  });
}

bool PermanentVariableSet::IsTemporaryName(const std::string& name) { return name.compare(0, 5, "temp:") == 0; }

void PermanentVariableSet::WriteToXml(const WeakObjectSmartPointer<XmlElement>& setXml) const {
  for (const auto& entry : _variables) {
    if (IsTemporaryName(entry.first)) {
      continue;
    }
    ObjectSmartPointer<XmlElement> variableXml(new XmlElement("Variable"));
    variableXml->SetStringAttribute("name", entry.first);
    entry.second.WriteToXml(WeakObjectSmartPointer<XmlElement>(variableXml));
    setXml->AddChildNode(ObjectSmartPointer<XmlNode>(variableXml));
  }
}
