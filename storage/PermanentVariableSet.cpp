// Variable sets: lookups, typed getters and setters, defaults, listeners and the XML form.
#include "storage/PermanentVariableSet.h"

#include "core/AssertOrReturn.h"

namespace {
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
    ReportError(std::string(kind) + " variable " + name + " does not exist");
    return NoValue();
  }
  return i->second;
}

int PermanentVariableSet::GetInt(const std::string& name) const { return Find(name, "Int").GetInt(); }

bool PermanentVariableSet::GetBool(const std::string& name) const { return Find(name, "Bool").GetBool(); }

float PermanentVariableSet::GetFloat(const std::string& name) const { return Find(name, "Float").GetFloat(); }

std::string PermanentVariableSet::GetString(const std::string& name) const { return Find(name, "String").GetString(); }

WeakObjectSmartPointer<XmlElement> PermanentVariableSet::GetXml(const std::string& name) const {
  return Find(name, "XML").GetXml();
}

// Replaces the whole value, listeners included, even with an equal datum.
void PermanentVariableSet::Set(const std::string& name, const PermanentValue& value) {
  auto i = _variables.find(name);
  if (i == _variables.end()) {
    _variables.emplace(name, value);
  } else {
    i->second = value;
  }
}

void PermanentVariableSet::SetInt(const std::string& name, int value) { Set(name, PermanentValue(value)); }

void PermanentVariableSet::SetBool(const std::string& name, bool value) { Set(name, PermanentValue(value)); }

void PermanentVariableSet::SetFloat(const std::string& name, float value) { Set(name, PermanentValue(value)); }

void PermanentVariableSet::SetString(const std::string& name, const std::string& value) {
  Set(name, PermanentValue(value));
}

void PermanentVariableSet::SetXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value) {
  Set(name, PermanentValue(value));
}


int PermanentVariableSet::GetIntOrDef(const std::string& name, int defaultValue) {
  auto i = _variables.find(name);
  if (i != _variables.end()) {
    return i->second.GetInt();
  }
  SetInt(name, defaultValue);
  i = _variables.find(name);
  Assert(i != _variables.end());
  Assert(i->second.GetInt() == defaultValue);
  return i->second.GetInt();
}

bool PermanentVariableSet::GetBoolOrDef(const std::string& name, bool defaultValue) {
  auto i = _variables.find(name);
  if (i != _variables.end()) {
    return i->second.GetBool();
  }
  SetBool(name, defaultValue);
  i = _variables.find(name);
  Assert(i != _variables.end());
  Assert(i->second.GetBool() == defaultValue);
  return i->second.GetBool();
}

float PermanentVariableSet::GetFloatOrDef(const std::string& name, float defaultValue) {
  auto i = _variables.find(name);
  if (i != _variables.end()) {
    return i->second.GetFloat();
  }
  SetFloat(name, defaultValue);
  i = _variables.find(name);
  Assert(i != _variables.end());
  Assert(i->second.GetFloat() == defaultValue);
  return i->second.GetFloat();
}

std::string PermanentVariableSet::GetStringOrDef(const std::string& name, const std::string& defaultValue) {
  auto i = _variables.find(name);
  if (i != _variables.end()) {
    return i->second.GetString();
  }
  SetString(name, defaultValue);
  i = _variables.find(name);
  Assert(i != _variables.end());
  Assert(i->second.GetString() == defaultValue);
  return i->second.GetString();
}

WeakObjectSmartPointer<XmlElement> PermanentVariableSet::GetXmlOrDef(const std::string& name,
                                                                     const ObjectSmartPointer<XmlElement>& defaultValue) {
  auto i = _variables.find(name);
  if (i != _variables.end()) {
    return i->second.GetXml();
  }
  SetXml(name, defaultValue);
  i = _variables.find(name);
  Assert(i != _variables.end());
  return i->second.GetXml();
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
  for (WeakObjectSmartPointer<XmlElement> variableXml = setXml->GetFirstChildElement(); variableXml != NULL;
       variableXml = variableXml->GetNextElement()) {
    Assert(variableXml->GetName() == "Variable");
    std::string variableName = variableXml->GetStringAttribute("name");
    Assert(_variables.find(variableName) == _variables.end());
    PermanentValue value;
    value.ReadFromXml(variableXml);
    _variables.emplace(variableName, value);
  }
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
