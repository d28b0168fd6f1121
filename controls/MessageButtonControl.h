// MessageButtonControl: the button that sends one text message to one receiver on a click.
#pragma once

#include <string>

#include "controls/ButtonControl.h"
#include "gui/ReceiverAndMessage.h"

// Reads the button's part, then "message" (value, receiver). A click is a release while the pressed
// look is up; the message goes out after the button has let the mouse go, so the receiver may
// destroy the screen that holds the button.
class MessageButtonControl : public ButtonControl {
 public:
  MessageButtonControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;

 private:
  AddressedMessage _message;  // to a registered receiver, "null", or a "post:" or "lua:" name
};
