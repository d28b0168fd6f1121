// ZGlassControl: taking presses, confirming its capture and claiming moves, keys and characters.
#include "controls/ZGlassControl.h"

#include "core/AssertionFailed.h"

// Claims input by marking the event itself. _isMouseCapturedByThis links the calls: MouseDown sets
// it on capturing, MouseMove confirms the capture while it is set, and MouseUp releases the mouse
// and clears it. A capture held by another control is left alone.
ZGlassControl::ZGlassControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), _isMouseCapturedByThis(false) {}

void ZGlassControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  Assert(!_isMouseCapturedByThis);
  if (!event->IsMouseCaptured()) {
    event->CaptureMouse();
    _isMouseCapturedByThis = true;
  }
}

void ZGlassControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  if (!event->IsMouseCaptured()) {
    Assert(!_isMouseCapturedByThis);
  } else if (_isMouseCapturedByThis) {
    event->ReleaseMouse();
    _isMouseCapturedByThis = false;
  }
}

void ZGlassControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (event->IsMouseCaptured() && _isMouseCapturedByThis) {
    event->ConfirmCapture();
  } else {
    // A move under another control's capture also comes here and is still swallowed if unhandled;
    // with no capture the flag must be clear.
    if (!event->IsMouseCaptured()) {
      Assert(!_isMouseCapturedByThis);
    }
    if (!event->IsMouseHandled()) {
      SwallowMouseMove(event);
    }
  }
  // Keys and characters arrive as kinds of move event, so the mouse part above has already run for
  // them.
  if (event.InstanceOf<KeyDownEvent>()) {
    WeakObjectSmartPointer<KeyDownEvent> key = event.DynamicCast<KeyDownEvent>();
    if (!key->IsHandled()) {
      key->SetHandled();
    }
  } else if (event.InstanceOf<CharEvent>()) {
    WeakObjectSmartPointer<CharEvent> character = event.DynamicCast<CharEvent>();
    if (!character->IsHandled()) {
      character->SetHandled();
    }
  }
}

void ZGlassControl::SwallowMouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) { event->SetMouseHandled(); }
