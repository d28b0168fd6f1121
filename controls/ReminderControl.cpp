// ReminderControl: the order checks of its three messages and the countdown.
#include "controls/ReminderControl.h"

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/String.h"
#include "gui/MessageServer.h"

namespace {

const std::string SET_DELAY = "set delay ";
const std::string SET_MESSAGE = "set message ";
const std::string REPORT_TO = "report to ";

}  // namespace

ReminderControl::ReminderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _timeToSend(0) {}

void ReminderControl::AcceptMessage(const std::string& message) {
  if (String::StartsWith(message, SET_DELAY)) {
    Assert(_timeToSend == 0);
    // 0 marks an idle reminder, so a delay is a millisecond at least, and a day at most as any wait.
    _timeToSend = CheckValue("set delay", Float::Parse(message.substr(SET_DELAY.size())), bounds::PERIOD);
    _armedFrom = MessageServer::DeliveryOrigin().Armed();
  } else if (String::StartsWith(message, SET_MESSAGE)) {
    Assert(_timeToSend > 0);
    Assert(_message == "");
    _message = message.substr(SET_MESSAGE.size());
    Assert(_message != "");
  } else if (String::StartsWith(message, REPORT_TO)) {
    Assert(_timeToSend > 0);
    Assert(_message != "");
    Assert(_receiver == "");
    _receiver = message.substr(REPORT_TO.size());
    Assert(_receiver != "");
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void ReminderControl::Update(float dt) {
  if (_timeToSend == 0) {
    return;
  }
  Assert(dt > 0);
  Assert(_timeToSend > 0);
  _timeToSend -= dt;
  if (_timeToSend > 0) {
    return;
  }
  // What the update overshot is dropped.
  _timeToSend = 0;
  Assert(_receiver != "");
  Assert(_message != "");
  const std::string receiver = _receiver;
  const std::string message = _message;
  const MessageOrigin armedFrom = _armedFrom;
  _receiver.clear();
  _message.clear();
  MessageServer::SendMessage(receiver, message, armedFrom);
}
