// Controls for the GUI benchmarks whose handlers return at once, so that what is timed is the
// framework's own work (delivery, building) and not the controls'.
#pragma once

#include "gui/Control.h"
#include "gui/FixedChildrenListControl.h"

namespace bench {

class IdleControl : public Control {
 public:
  IdleControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) : Control(parent, xe) {}
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent>) override {}
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent>) override {}
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent>) override {}
  void Draw() override {}
  void Update(float) override {}
};

class IdleListControl : public FixedChildrenListControl {
 public:
  IdleListControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : FixedChildrenListControl(parent, xe) {}
};

}  // namespace bench
