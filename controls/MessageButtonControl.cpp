// MessageButtonControl: the click rule and the message it sends.
#include "controls/MessageButtonControl.h"

#include "core/AssertionFailed.h"
#include "gui/MessageServer.h"

MessageButtonControl::MessageButtonControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : ButtonControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> message = xe->GetRequiredChild("message");
  _message = message->GetStringAttribute("value");
  _receiver = message->GetStringAttribute("receiver");
}

void MessageButtonControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  const bool wasPressed = _state == PRESSED_STATE;
  const bool wasCaptured = event->IsMouseCaptured();
  ButtonControl::MouseUp(event);
  if (wasPressed && wasCaptured) {
    Assert(!event->IsMouseCaptured());
    // The receiver may destroy this button: only copies are used from here on.
    const std::string receiver = _receiver;
    const std::string message = _message;
    MessageServer::SendMessage(receiver, message);
  }
}
