// IfMoneyControl: choosing the template by the money and rebuilding the child on every change.
#include "game/aquarium/IfMoneyControl.h"

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "game/aquarium/MoneyRules.h"
#include "gui/TemplateLib.h"

namespace {

std::string TemplateNameOf(WeakObjectSmartPointer<XmlElement> xe, const std::string& childName) {
  return xe->GetRequiredChild(childName)->GetStringAttribute("templateName");
}

}  // namespace

IfMoneyControl::IfMoneyControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe),
      _money(money::NewMoneyView()),
      _cost(ReadAttribute(xe, "cost", AtLeast(0))),
      _enoughTemplateName(TemplateNameOf(xe, "enough")),
      _notEnoughTemplateName(TemplateNameOf(xe, "notEnough")) {
  // The first child is built here without waiting for a change of the money; the cost and both
  // template names the choice reads are already set by the initialisers above.
  RebuildChild();
}

void IfMoneyControl::Update(float dt) {
  if (_money->HasChanged()) {
    RebuildChild();
  }
  SingleChildControl::Update(dt);
}

void IfMoneyControl::RebuildChild() {
  const int money = _money->GetValue();
  // With a cost of 100, money of 100 picks the first name and 99 the second; a cost of 0 picks the
  // first for any money of 0 or more.
  SetChild(TemplateLib::GetTemplate(money >= _cost ? _enoughTemplateName : _notEnoughTemplateName));
}
