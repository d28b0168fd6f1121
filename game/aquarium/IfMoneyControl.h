// IfMoneyControl: one of two templates, by whether the player's money reaches a cost.
#pragma once

#include <string>

#include "gui/SingleChildControl.h"
#include "storage/Variable.h"

// Reads the int attribute "cost" (0 or more) and the children "enough" and "notEnough" (attribute
// "templateName" each). The child is built from "enough" while the player's "Money" is at least the
// cost, else from "notEnough", and is built again at every change of the money, also when the
// same template is chosen again.
class IfMoneyControl : public SingleChildControl {
 public:
  IfMoneyControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // Rebuilds the child first when the money has changed, then updates it.
  void Update(float dt) override;

 private:
  void RebuildChild();

  ObjectSmartPointer<Variable<int>> _money;  // the active player's "Money"; it must exist, never below 0
  int _cost;
  std::string _enoughTemplateName;
  std::string _notEnoughTemplateName;
};
