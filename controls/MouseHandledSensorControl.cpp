// MouseHandledSensorControl: the before-and-after look at each move and the two messages.
#include "controls/MouseHandledSensorControl.h"

#include "core/AssertionFailed.h"
#include "core/HtmlLog.h"
#include "core/String.h"
#include "gui/MessageServer.h"

namespace {

// "null", "post:" and "lua:" names never depend on a receiver being registered.
bool NeedsRegisteredReceiver(const std::string& receiver) {
  return receiver != "null" && !String::StartsWith(receiver, "post:") && !String::StartsWith(receiver, "lua:");
}

}  // namespace

MouseHandledSensorControl::MouseHandledSensorControl(WeakObjectSmartPointer<Control> parent,
                                                     WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), _isChildActive(false) {
  WeakObjectSmartPointer<XmlElement> message = xe->GetRequiredChild("message");
  _active = ReadReceiverAndMessage(message, "receiver", "active");
  _normal = ReadReceiverAndMessage(message, "receiver", "normal");
}

MouseHandledSensorControl::~MouseHandledSensorControl() noexcept(false) {
  if (!_isChildActive) {
    return;
  }
  _isChildActive = false;
  // When a whole screen is replaced, the receiver may have been destroyed before the sensor; an
  // unknown receiver would end the game, and there is nobody left to tell.
  if (NeedsRegisteredReceiver(_normal.receiver) && !MessageServer::IsReceiver(_normal.receiver)) {
    Core::log.Write("Message '" + _normal.message + "' to '" + _normal.receiver +
                    "' dropped: the receiver is gone before the mouse-handled sensor");
    return;
  }
  _normal.Send();
}

void MouseHandledSensorControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  const bool wasHandled = event->IsMouseHandled();
  const bool wasConfirmed = event->IsCaptureConfirmed();
  FixedChildrenListControl::MouseMove(event);
  const bool newChildActive = !wasHandled && event->IsMouseHandled() &&
                              (!event->IsMouseCaptured() || (!wasConfirmed && event->IsCaptureConfirmed()));
  if (!_isChildActive && newChildActive) {
    _isChildActive = true;
    _active.Send();
  } else if (_isChildActive && !newChildActive) {
    _isChildActive = false;
    _normal.Send();
  }
  Assert(_isChildActive == newChildActive);
}
