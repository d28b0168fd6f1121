// MessageZGlassControl: a glass that also sends one message on a press it takes or a key it sees first.
#pragma once

#include <string>

#include "controls/ZGlassControl.h"
#include "gui/ReceiverAndMessage.h"

// Reads the child element "message" with the attributes "value" (the text) and then "receiver".
// The message goes out on an uncaptured press (not on its release) and on each key-down that
// nothing before the glass handled; characters send nothing.
class MessageZGlassControl : public ZGlassControl {
 public:
  MessageZGlassControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;

 private:
  AddressedMessage _message;
};
