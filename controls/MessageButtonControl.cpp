// MessageButtonControl: the click rule and the message it sends.
#include "controls/MessageButtonControl.h"

#include "core/AssertionFailed.h"

MessageButtonControl::MessageButtonControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : ButtonControl(parent, xe) {
  _message = ReadMessageAndReceiver(xe->GetRequiredChild("message"));
}

void MessageButtonControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  const bool wasPressed = _state == PRESSED_STATE;
  const bool wasCaptured = event->IsMouseCaptured();
  ButtonControl::MouseUp(event);
  if (wasPressed && wasCaptured) {
    Assert(!event->IsMouseCaptured());
    // The receiver may destroy this button: the server sends copies.
    _message.Send();
  }
}
