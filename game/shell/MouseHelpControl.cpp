// MouseHelpControl: the once-per-player check and the least time in before the panel leaves.
#include "game/shell/MouseHelpControl.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

// Two messages and a countdown drive the panel's mover. "show help" starts the countdown and sends
// the mover to "in", while "hide help" only records a wish. Update sends the mover to "out" once
// that wish is there and the countdown stands at 0, so an early hide is kept until the least time
// has passed and a late one is carried out by the next Update.
MouseHelpControl::MouseHelpControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe),
      MessageReceiver(xe),
      _shownVariable(_receiverName + " shown"),
      _moverName(),
      _time(ReadAttribute(xe, "time", bounds::DURATION)),
      _timeLeft(0.0f),
      _isHideRequested(false) {
  WeakObjectSmartPointer<XmlElement> mover = xe->GetRequiredChild("mover");
  _moverName = mover->GetStringAttribute("name");
}

void MouseHelpControl::MoveTo(const std::string& position) {
  MessageServer::SendMessage(_moverName, "set arrival message null");
  MessageServer::SendMessage(_moverName, "report arrival to null");
  MessageServer::SendMessage(_moverName, "move to " + position);
}

void MouseHelpControl::AcceptMessage(const std::string& message) {
  if (message == "show help") {
    if (!PermanentStorage::GetLocalBoolOrDef(_shownVariable, false) && !PermanentStorage::GetLocalBool("Want tutorial")) {
      _timeLeft = _time;
      PermanentStorage::SetLocalBool(_shownVariable, true);
      MoveTo("in");
    }
  } else if (message == "hide help") {
    _isHideRequested = true;
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void MouseHelpControl::Update(float dt) {
  // The clamp makes the countdown land on exactly 0, which the equality test below relies on: 0.1
  // s left and a step of 0.3 s give 0, not -0.2.
  _timeLeft = std::max(0.0f, _timeLeft - dt);
  if (_timeLeft == 0.0f && _isHideRequested) {
    _isHideRequested = false;
    MoveTo("out");
  }
}
