// DragSensorControl: arming, disarming and the one message at the first drag move.
#include "controls/DragSensorControl.h"

#include "core/AssertionFailed.h"
#include "core/String.h"
#include "gui/MessageServer.h"

namespace {

// Keeps one pending receiver and message, set and cleared by text commands, and sends it on the
// first suitable mouse event. A non-empty _receiverName is the armed state itself, so
// AcceptMessage and MouseMove both steer by it.
const std::string ON = "on ";
const std::string OFF = "off ";

}  // namespace

DragSensorControl::DragSensorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe), MessageReceiver(xe) {}

void DragSensorControl::AcceptMessage(const std::string& text) {
  if (String::StartsWith(text, ON)) {
    Assert(_receiverName.empty());
    const std::string rest = text.substr(ON.size());
    // The first slash separates the two: "on a/b/c" gives receiver "a" and message "b/c".
    const std::string::size_type slashPos = rest.find('/');
    Assert(slashPos != std::string::npos);
    _receiverName = rest.substr(0, slashPos);
    _message = rest.substr(slashPos + 1);
    Assert(!_receiverName.empty());
    Assert(!_message.empty());
  } else if (String::StartsWith(text, OFF)) {
    Assert(!_receiverName.empty());
    const std::string message = text.substr(OFF.size());
    Assert(message == _receiverName);
    _receiverName.clear();
  } else {
    // Other texts go to the base class.
    MessageReceiver::AcceptMessage(text);
  }
}

void DragSensorControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  if (!event->IsMouseCaptured() || event->IsMouseHandled() || _receiverName.empty()) {
    return;
  }
  // The name is copied because clearing the member, which disarms the sensor, comes before the
  // send.
  const std::string receiver = _receiverName;
  _receiverName.clear();
  MessageServer::SendMessage(receiver, _message);
}
