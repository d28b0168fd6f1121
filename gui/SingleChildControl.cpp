// SingleChildControl: forwarding to the child under the re-entrancy guard, and child replacement.
#include "gui/SingleChildControl.h"

#include "gui/ControlFactory.h"

// Passes mouse, draw and update calls to one child, raising a flag around each call that both
// SetChild overloads assert is down. A child has to be set before the first forwarded call, which
// dereferences it directly. Code that runs inside the child and wants it replaced has to leave
// that until the forwarded call has returned.
SingleChildControl::SingleChildControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), _isControlFlowInside(false) {}

void SingleChildControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  _isControlFlowInside = true;
  _child->MouseDown(event);
  _isControlFlowInside = false;
}

void SingleChildControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  _isControlFlowInside = true;
  _child->MouseUp(event);
  _isControlFlowInside = false;
}

void SingleChildControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  _isControlFlowInside = true;
  _child->MouseMove(event);
  _isControlFlowInside = false;
}

void SingleChildControl::Draw() {
  _isControlFlowInside = true;
  _child->Draw();
  _isControlFlowInside = false;
}

void SingleChildControl::Update(float dt) {
  _isControlFlowInside = true;
  _child->Update(dt);
  _isControlFlowInside = false;
}

void SingleChildControl::SetChild(WeakObjectSmartPointer<XmlElement> xe) {
  Assert(!_isControlFlowInside);
  _child = ObjectSmartPointer<Control>();
  // The same element may have been read for an earlier child: its marks are cleared so that the
  // check below counts this reading alone.
  xe->ClearAllVisited();
  _child = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(this), xe);
  xe->CheckAllVisited();
}

void SingleChildControl::SetChild(ObjectSmartPointer<Control> control) {
  Assert(!_isControlFlowInside);
  _child = control;
}
