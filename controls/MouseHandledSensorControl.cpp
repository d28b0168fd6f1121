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
  _receiver = message->GetStringAttribute("receiver");
  _activeMessage = message->GetStringAttribute("active");
  _normalMessage = message->GetStringAttribute("normal");
}

MouseHandledSensorControl::~MouseHandledSensorControl() noexcept(false) {
  if (!_isChildActive) {
    return;
  }
  _isChildActive = false;
  // When a whole screen is replaced, the receiver may have been destroyed before the sensor; an
  // unknown receiver would end the game, and there is nobody left to tell.
  if (NeedsRegisteredReceiver(_receiver) && !MessageServer::IsReceiver(_receiver)) {
    Core::log.Write("Message '" + _normalMessage + "' to '" + _receiver +
                    "' dropped: the receiver is gone before the mouse-handled sensor");
    return;
  }
  MessageServer::SendMessage(_receiver, _normalMessage);
}

void MouseHandledSensorControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  const bool wasHandled = event->IsMouseHandled();
  const bool wasConfirmed = event->IsCaptureConfirmed();
  FixedChildrenListControl::MouseMove(event);
  const bool newChildActive = !wasHandled && event->IsMouseHandled() &&
                              (!event->IsMouseCaptured() || (!wasConfirmed && event->IsCaptureConfirmed()));
  if (!_isChildActive && newChildActive) {
    _isChildActive = true;
    MessageServer::SendMessage(_receiver, _activeMessage);
  } else if (_isChildActive && !newChildActive) {
    _isChildActive = false;
    MessageServer::SendMessage(_receiver, _normalMessage);
  }
  Assert(_isChildActive == newChildActive);
}
