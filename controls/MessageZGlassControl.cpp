// MessageZGlassControl: sending its message on a press it takes and on a key nothing before it handled.
#include "controls/MessageZGlassControl.h"

#include "gui/MessageServer.h"

MessageZGlassControl::MessageZGlassControl(WeakObjectSmartPointer<Control> parent,
                                           WeakObjectSmartPointer<XmlElement> xe)
    : ZGlassControl(parent, xe) {
  WeakObjectSmartPointer<XmlElement> message = xe->GetRequiredChild("message");
  _message = message->GetStringAttribute("value");
  _receiver = message->GetStringAttribute("receiver");
}

void MessageZGlassControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  if (!event->IsMouseCaptured()) {
    MessageServer::SendMessage(_receiver, _message);
  }
  ZGlassControl::MouseDown(event);
}

void MessageZGlassControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (event.InstanceOf<KeyDownEvent>() && !event.DynamicCast<KeyDownEvent>()->IsHandled()) {
    MessageServer::SendMessage(_receiver, _message);
  }
  ZGlassControl::MouseMove(event);
}
