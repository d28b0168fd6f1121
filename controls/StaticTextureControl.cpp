// StaticTextureControl: the capture rule on the opaque pixels, and drawing under the children.
#include "controls/StaticTextureControl.h"

StaticTextureControl::StaticTextureControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : SingleTextureControl(parent, xe), _isMouseCapturedByThis(false) {}

void StaticTextureControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  FixedChildrenListControl::MouseDown(event);
  if (event->IsMouseCaptured()) {
    return;
  }
  Assert(!_isMouseCapturedByThis);
  if (IsMouseOverTexture()) {
    event->CaptureMouse();
    _isMouseCapturedByThis = true;
  }
}

void StaticTextureControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
    return;
  }
  if (_isMouseCapturedByThis) {
    event->ReleaseMouse();
    _isMouseCapturedByThis = false;
  }
}

void StaticTextureControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  RememberMousePos(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  if (event->IsMouseCaptured()) {
    if (_isMouseCapturedByThis) {
      // The root drops a capture that no control confirms during a move.
      event->ConfirmCapture();
      return;
    }
  } else {
    Assert(!_isMouseCapturedByThis);
  }
  if (!event->IsMouseHandled() && IsMouseOverTexture()) {
    event->SetMouseHandled();
  }
}

void StaticTextureControl::Draw() {
  DrawTexture();
  FixedChildrenListControl::Draw();
}
