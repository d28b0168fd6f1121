// CommonMovingControl: the three messages, the arrival report and the report left pending at destruction.
#include "controls/CommonMovingControl.h"

#include "app/Application.h"
#include "core/AssertionFailed.h"
#include "core/HtmlLog.h"
#include "core/String.h"
#include "gui/MessageServer.h"

namespace {

const std::string REPORT_ARRIVAL_TO = "report arrival to ";
const std::string SET_ARRIVAL_MESSAGE = "set arrival message ";
const std::string MOVE_TO = "move to ";
const std::string NOREPLY_MOVE_TO = "noreply move to ";
const std::string POST_PREFIX = "post:";

// Whether a message to this name, now or when posted messages run, would find nobody: a plain or
// posted name that no receiver holds any more. "null" and script names always find their target.
bool IsReceiverGone(const std::string& receiver) {
  if (receiver == "null" || receiver.compare(0, 4, "lua:") == 0) {
    return false;
  }
  const bool isPosted = receiver.compare(0, POST_PREFIX.size(), POST_PREFIX) == 0;
  return !MessageServer::IsReceiver(isPosted ? receiver.substr(POST_PREFIX.size()) : receiver);
}

}  // namespace

CommonMovingControl::CommonMovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe) {}

void CommonMovingControl::SendMoveTo(const std::string& mover, const std::string& position, const std::string& reportTo,
                                     const std::string& arrivalMessage) {
  MessageServer::SendMessage(mover, REPORT_ARRIVAL_TO + reportTo);
  MessageServer::SendMessage(mover, SET_ARRIVAL_MESSAGE + arrivalMessage);
  MessageServer::SendMessage(mover, MOVE_TO + position);
}

CommonMovingControl::~CommonMovingControl() noexcept(false) {
  // The report's receiver may answer with the next move, as it may at any arrival; a control that
  // is being destroyed can no longer move, so what it is sent from now on is dropped.
  _isBeingDestroyed = true;
  if (Core::appInstance == NULL || !Core::appInstance->_running) {
    return;
  }
  if (_reportArrivalTo != "" && _arrivalMessage != "") {
    // A screen that replaces another releases the old tree after building the new one, and the
    // receiver of a panel's arrival may have gone with the old tree before the panel; a report to
    // nobody must not end the game, so it is dropped with a note.
    if (IsReceiverGone(_reportArrivalTo)) {
      Core::log.Write("Arrival message '" + _arrivalMessage + "' to '" + _reportArrivalTo +
                      "' dropped: the receiver is gone");
      _reportArrivalTo.clear();
      _arrivalMessage.clear();
    } else {
      ReportArrival();
    }
  }
  Assert(_reportArrivalTo == "");
  Assert(_arrivalMessage == "");
}

void CommonMovingControl::AcceptMessage(const std::string& message) {
  if (_isBeingDestroyed) {
    Core::log.Write("Message '" + message + "' dropped: the moving control is being destroyed");
    return;
  }
  std::string rest = message;
  if (String::IsHeadCut(rest, REPORT_ARRIVAL_TO.c_str())) {
    ReportMoveInProgress();
    Assert(_reportArrivalTo == "");
    _reportArrivalTo = rest;
    Assert(_reportArrivalTo != "");
  } else if (String::IsHeadCut(rest, SET_ARRIVAL_MESSAGE.c_str())) {
    ReportMoveInProgress();
    Assert(_arrivalMessage == "");
    _arrivalMessage = rest;
    Assert(_arrivalMessage != "");
  } else if (String::IsHeadCut(rest, MOVE_TO.c_str())) {
    Assert(!IsMoving());
    Assert(_reportArrivalTo != "");
    Assert(_arrivalMessage != "");
    Assert(rest != "");
    _armedFrom = MessageServer::DeliveryOrigin().Armed();
    StartMovingTo(rest);
  } else if (String::IsHeadCut(rest, NOREPLY_MOVE_TO.c_str())) {
    AcceptMessage(REPORT_ARRIVAL_TO + "null");
    AcceptMessage(SET_ARRIVAL_MESSAGE + "null");
    AcceptMessage(MOVE_TO + rest);
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}

void CommonMovingControl::ReportMoveInProgress() {
  if (IsMoving()) {
    StopMoving();
    ReportArrival();
  }
  Assert(!IsMoving());
}

void CommonMovingControl::ReportArrival() {
  Assert(_reportArrivalTo != "");
  Assert(_arrivalMessage != "");
  const std::string receiver = _reportArrivalTo;
  const std::string message = _arrivalMessage;
  const MessageOrigin armedFrom = _armedFrom;
  _reportArrivalTo.clear();
  _arrivalMessage.clear();
  _armedFrom = MessageOrigin();
  MessageServer::SendMessage(receiver, message, armedFrom);
}
