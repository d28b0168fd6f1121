// VariableDrivenSwitchControl: the six classes and the choice between them by the variable's type and scope.
#include "controls/VariableDrivenSwitchControl.h"

#include "gui/ControlFactory.h"
#include "core/DataChecks.h"

QUENBOR_SWITCH_CLASSES()

namespace {

template <class Scope>
ObjectSmartPointer<Control> CreateInScope(const std::string& type, WeakObjectSmartPointer<Control> parent,
                                          WeakObjectSmartPointer<XmlElement> xe) {
  if (type == "string") {
    return ControlFactory::Construct<VariableDrivenSwitchControl<Scope, std::string>>(parent, xe);
  }
  if (type == "int") {
    return ControlFactory::Construct<VariableDrivenSwitchControl<Scope, int>>(parent, xe);
  }
  if (type == "bool") {
    return ControlFactory::Construct<VariableDrivenSwitchControl<Scope, bool>>(parent, xe);
  }
  ReportBadAttribute(xe->GetRequiredChild("variable"), "type", "\"string\", \"int\" or \"bool\"");
  return ObjectSmartPointer<Control>();
}

}  // namespace

ObjectSmartPointer<Control> CreateVariableDrivenSwitchControl(WeakObjectSmartPointer<Control> parent,
                                                              WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> variableXml = xe->GetRequiredChild("variable");
  std::string type = variableXml->GetStringAttribute("type");
  std::string scope = variableXml->GetStringAttribute("scope");
  if (scope == "local") {
    return CreateInScope<Local>(type, parent, xe);
  }
  if (scope == "global") {
    return CreateInScope<Global>(type, parent, xe);
  }
  ReportBadAttribute(variableXml, "scope", "\"local\" or \"global\"");
  return ObjectSmartPointer<Control>();
}
