// VariableDrivenSwitchControl: the six classes and the choice between them by the variable's type and scope.
#include "controls/VariableDrivenSwitchControl.h"

#include "core/DataChecks.h"
#include "gui/ControlFactory.h"

QUENBOR_SWITCH_CLASSES()

namespace {

// The constructors of the switches of one scope, by the word of the variable's type.
template <class Scope>
struct SwitchTypeWords {
  static constexpr DataWord<ControlFactory::ControlConstructor> WORDS[] = {
      {"string", &ControlFactory::Construct<VariableDrivenSwitchControl<Scope, std::string>>},
      {"int", &ControlFactory::Construct<VariableDrivenSwitchControl<Scope, int>>},
      {"bool", &ControlFactory::Construct<VariableDrivenSwitchControl<Scope, bool>>}};
};

}  // namespace

ObjectSmartPointer<Control> CreateVariableDrivenSwitchControl(WeakObjectSmartPointer<Control> parent,
                                                              WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> variableXml = xe->GetRequiredChild("variable");
  // Whether the variable is the installation's rather than the active player's.
  static constexpr DataWord<bool> SCOPE_WORDS[] = {{"local", false}, {"global", true}};
  const ControlFactory::ControlConstructor construct =
      ReadChoice(variableXml, "scope", SCOPE_WORDS) ? ReadChoice(variableXml, "type", SwitchTypeWords<Global>::WORDS)
                                                    : ReadChoice(variableXml, "type", SwitchTypeWords<Local>::WORDS);
  return construct(parent, xe);
}
