// DefinitionContainerControl: building the definitions of "children" and releasing them in reverse.
#include "gui/DefinitionContainerControl.h"

#include "gui/ControlFactory.h"

// Unlike in FixedChildrenListControl, "children" must be present here; an empty one leaves the
// list empty.
DefinitionContainerControl::DefinitionContainerControl(WeakObjectSmartPointer<Control> parent,
                                                       WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> children = xe->GetRequiredChild("children");
  for (WeakObjectSmartPointer<XmlElement> child = children->GetFirstChildElement(); child != NULL;
       child = child->GetNextElement()) {
    definitions.push_back(ControlFactory::CreateDefinition(child));
  }
}

DefinitionContainerControl::~DefinitionContainerControl() noexcept(false) {
  // Done in the body because a vector's own destruction promises no order, and a later definition
  // may still need an earlier one.
  ReleaseLastToFirst(definitions);
}
