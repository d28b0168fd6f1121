// TemplateInstanceControl: one instance of a registered template, changed or not, as the only child.
#pragma once

#include "gui/SingleChildControl.h"

// "base"/"templateName" names the template. Without "changes" the registered content itself is built
// (it must hold no parameter); with "changes" they are applied to a copy of its own, so the registered
// content never changes. The child is built once, here, with this control as its parent.
class TemplateInstanceControl : public SingleChildControl {
 public:
  TemplateInstanceControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
};
