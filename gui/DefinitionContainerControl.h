// DefinitionContainerControl: the invisible control that owns definitions standing in a control tree.
#pragma once

#include <vector>

#include "gui/Control.h"

// Draws nothing and never sees input; it exists only so that its definitions live as long as the tree.
class DefinitionContainerControl : public MouseTransparentControl {
 public:
  // Builds one definition per child element of the required "children", in document order.
  DefinitionContainerControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Releases the definitions from the last to the first.
  ~DefinitionContainerControl() noexcept(false) override;

  void Draw() override {}
  void Update(float) override {}

  std::vector<ObjectSmartPointer<Definition>> definitions;  // owned, in document order
};
