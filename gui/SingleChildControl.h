// SingleChildControl: a control that owns exactly one child and forwards everything to it.
#pragma once

#include "gui/Control.h"

class SingleChildControl : public Control {
 public:
  // The child stays null until the derived class calls SetChild.
  SingleChildControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~SingleChildControl() noexcept(false) override = default;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  void Update(float dt) override;

  // Drops the old child first, so its receivers are gone before the new child registers its own;
  // the element and everything below it must be read by the new child.
  void SetChild(WeakObjectSmartPointer<XmlElement> xe);
  // The given control's own parent pointer is left as it is.
  void SetChild(ObjectSmartPointer<Control> control);

 protected:
  ObjectSmartPointer<Control> _child;
  // True exactly while a forwarded call runs in the child: the child is never replaced under itself.
  bool _isControlFlowInside;
};
