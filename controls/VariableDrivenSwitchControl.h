// VariableDrivenSwitchControl: one child built from the template that a stored variable's value selects.
#pragma once

#include <map>
#include <string>

#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "gui/SingleChildControl.h"
#include "gui/TemplateLib.h"
#include "storage/PermanentVariable.h"

// How a value of each switch type is written in XML.
template <class T>
T ReadSwitchValue(WeakObjectSmartPointer<XmlElement> xe, const std::string& name);
// Switch values are only compared, so any int a file can write is sound.
template <>
inline int ReadSwitchValue<int>(WeakObjectSmartPointer<XmlElement> xe, const std::string& name) {
  return xe->GetIntAttribute(name);
}
template <>
inline bool ReadSwitchValue<bool>(WeakObjectSmartPointer<XmlElement> xe, const std::string& name) {
  return xe->GetBoolAttribute(name);
}
template <>
inline std::string ReadSwitchValue<std::string>(WeakObjectSmartPointer<XmlElement> xe, const std::string& name) {
  return xe->GetStringAttribute(name);
}

// A value as the data writes it.
inline std::string SwitchValueText(int value) { return Int::ToString(value); }
inline std::string SwitchValueText(bool value) { return Bool::ToString(value); }
inline std::string SwitchValueText(const std::string& value) { return value; }

// Scope is Global (the installation's variable) or Local (the active player's). The child always
// exists after construction. It is rebuilt from its registered template, as registered and never
// copied, on every change the variable reports, also when the new value leads to the same template:
// the new child starts from the template's initial state. A value that is written and then put back
// before the next update is no change. The replacement happens at the start of an update, never while
// a call runs inside the child.
template <class Scope, class T>
class VariableDrivenSwitchControl : public SingleChildControl {
 public:
  VariableDrivenSwitchControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : SingleChildControl(parent, xe) {
    WeakObjectSmartPointer<XmlElement> variableXml = xe->GetRequiredChild("variable");
    std::string name = variableXml->GetStringAttribute("name");
    _variableName = name;
    T defaultValue = ReadSwitchValue<T>(variableXml, "defaultValue");
    _variable = ObjectSmartPointer<ReadVariable<T>>(new PermanentVariableOrDef<Scope, T>(name, defaultValue));

    ReadEachChild(xe->GetRequiredChild("states"), "state",
                  [this](WeakObjectSmartPointer<XmlElement> oneStateXml) { ReadState(oneStateXml); });
    RequireAttribute(variableXml, "defaultValue",
                     _templateNames.find(defaultValue) != _templateNames.end() || !_defaultTemplateName.empty(),
                     "a value that a <state> has, or there must be a default <state>");
    RefreshChild();
  }

  void Update(float dt) override {
    RefreshChild();
    SingleChildControl::Update(dt);
  }

  // Reads the value only after the storage reported a replacement of it, and rebuilds only when the
  // value read differs from the one read last.
  void RefreshChild() {
    if (!_variable->HasChanged()) {
      return;
    }
    T value = _variable->GetValue();
    std::string templateName;
    auto found = _templateNames.find(value);
    if (found != _templateNames.end()) {
      templateName = found->second;
    } else if (!_defaultTemplateName.empty()) {
      templateName = _defaultTemplateName;
    } else {
      ReportBadValue(_variableName, Quoted(SwitchValueText(value)),
                     "a value of a <state> of its <VariableDrivenSwitchControl>, which has no default <state>");
      return;
    }
    WeakObjectSmartPointer<XmlElement> templateXml = TemplateLib::GetTemplate(templateName);
    TemplateLib::CheckNoParameters(templateXml);
    SetChild(templateXml);
  }

 private:
  // One "state" of "states": a value's template, or the default one.
  void ReadState(WeakObjectSmartPointer<XmlElement> oneStateXml) {
    if (oneStateXml->GetBoolAttributeOrDef("default", false)) {
      RequireAttribute(oneStateXml, "default", _defaultTemplateName.empty(),
                       "\"false\": a <state> before it is the default one");
      _defaultTemplateName = oneStateXml->GetStringAttribute("templateName");
      RequireAttribute(oneStateXml, "templateName", !_defaultTemplateName.empty(), "a template's name");
      return;
    }
    T variableValue = ReadSwitchValue<T>(oneStateXml, "variableValue");
    std::string templateName = oneStateXml->GetStringAttribute("templateName");
    CheckNewAmongSiblings(oneStateXml, "variableValue", _templateNames.count(variableValue) == 0, "value");
    _templateNames[variableValue] = templateName;
  }

  std::map<T, std::string> _templateNames;        // one entry per value state
  std::string _defaultTemplateName;               // empty when there is no default state
  ObjectSmartPointer<ReadVariable<T>> _variable;  // owned
  std::string _variableName;
};

#define QUENBOR_SWITCH_CLASSES(prefix)                                    \
  prefix template class VariableDrivenSwitchControl<Global, int>;         \
  prefix template class VariableDrivenSwitchControl<Global, bool>;        \
  prefix template class VariableDrivenSwitchControl<Global, std::string>; \
  prefix template class VariableDrivenSwitchControl<Local, int>;          \
  prefix template class VariableDrivenSwitchControl<Local, bool>;         \
  prefix template class VariableDrivenSwitchControl<Local, std::string>;
QUENBOR_SWITCH_CLASSES(extern)

// The factory's entry for the element "VariableDrivenSwitchControl": the class is chosen by the
// attributes "type" ("int", "bool" or "string") and "scope" ("global" or "local") of the child
// "variable"; any other word fails as a bad attribute of "variable".
ObjectSmartPointer<Control> CreateVariableDrivenSwitchControl(WeakObjectSmartPointer<Control> parent,
                                                              WeakObjectSmartPointer<XmlElement> xe);
