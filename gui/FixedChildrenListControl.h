// FixedChildrenListControl: a control with a list of children built once from its "children" element.
#pragma once

#include <vector>

#include "gui/Control.h"

// The list runs in reverse document order: the last child element comes first, sees every event
// first and is drawn last, on top.
class FixedChildrenListControl : public Control {
 public:
  FixedChildrenListControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // Releases the children first to last.
  ~FixedChildrenListControl() noexcept(false) override;

  // To every child, first to last; the handled and captured marks are the children's business.
  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // Last to first, so the first of the list ends on top.
  void Draw() override;
  // First to last.
  void Update(float dt) override;

 protected:
  // Index 0 is the first of the list (the last child element).
  std::vector<ObjectSmartPointer<Control>> _children;
};
