// MessageZGlassControl: sending its message on a press it takes and on a key nothing before it handled.
#include "controls/MessageZGlassControl.h"

MessageZGlassControl::MessageZGlassControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : ZGlassControl(parent, xe) {
  _message = ReadMessageAndReceiver(xe->GetRequiredChild("message"));
}

void MessageZGlassControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (!event->IsMouseCaptured()) {
    _message.Send();
  }
  ZGlassControl::MouseDown(event);
}

void MessageZGlassControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (event.InstanceOf<KeyDownEvent>() && !event.DynamicCast<KeyDownEvent>()->IsHandled()) {
    _message.Send();
  }
  ZGlassControl::MouseMove(event);
}
