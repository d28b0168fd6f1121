// MovableTextureControl: picking up, following the mouse and dropping, and drawing under the children.
#include "controls/MovableTextureControl.h"

#include "controls/ClickOrDragRelease.h"

// Carries the control with the mouse from a press on its texture until ReleaseClickOrDrag lets it
// go, with the children served first in each event. MouseDown takes the capture and notes where
// the control was grabbed, MouseMove confirms the capture and repositions the control, and MouseUp
// passes on whether the mouse has moved since. MouseMove also stores the mouse position that the
// other two read back, so a move has to come before a press.
MovableTextureControl::MovableTextureControl(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe),
      _isInDragging(false),
      _mouseOffset(0, 0),
      _dragStartMousePos(0, 0),
      _hasMoved(false) {}

void MovableTextureControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FixedChildrenListControl::MouseDown(event);
  if (event->IsMouseCaptured()) {
    return;
  }
  Assert(!_isInDragging);
  if (!IsMouseOverTexture()) {
    return;
  }
  event->CaptureMouse();
  _isInDragging = true;
  _dragStartMousePos = GetLastMousePos();
  // Mouse (130, 80) on a control at (100, 50) gives (30, 30); a move to (150, 90) then puts the
  // control at (120, 60).
  _mouseOffset = _dragStartMousePos - GetAbsolutePosition();
  _hasMoved = false;
}

void MovableTextureControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  // A click without a move: the control stays on the mouse until a release after a move.
  ReleaseClickOrDrag(event, _isInDragging, _hasMoved, _dragStartMousePos, GetLastMousePos());
}

void MovableTextureControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  if (!event->IsMouseCaptured()) {
    Assert(!_isInDragging);
    if (!event->IsMouseHandled() && IsMouseOverTexture()) {
      event->SetMouseHandled();
      event->SetActiveCursor();
    }
    return;
  }
  if (!_isInDragging) {
    if (!event->IsMouseHandled() && IsMouseOverTexture()) {
      event->SetMouseHandled();
    }
    return;
  }
  event->ConfirmCapture();
  event->SetPressedCursor();
  Point mouse = event->GetMousePos();
  SetAbsolutePosition(mouse - _mouseOffset);
  // No move clears the flag, so coming back to the press point still counts as moved.
  if (!(mouse == _dragStartMousePos)) {
    _hasMoved = true;
  }
}

void MovableTextureControl::Draw() {
  DrawTexture();
  FixedChildrenListControl::Draw();
}
