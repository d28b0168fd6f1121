// CommonMovingControl: the message protocol and the arrival report that the moving containers share.
#pragma once

#include <string>

#include "gui/FixedChildrenListControl.h"
#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"

// A container that moves itself, and so its children, to a named position on a message. A sender
// that wants to hear of the arrival sends "report arrival to <receiver>", "set arrival message
// <text>" and "move to <position>", in this order; "noreply move to <position>" moves without a
// report. Either of the first two while a move runs reports that move as arrived at once and stops
// it where the control stands. The arrival message goes out named as armed from where "move to " came
// from. The subclasses decide how the way is travelled.
class CommonMovingControl : public FixedChildrenListControl, public MessageReceiver {
 public:
  CommonMovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  // While the game runs, sends a pending arrival; a report half set up is an error. Messages that
  // arrive from then on, the receiver's answer to that arrival among them, are dropped with a log line.
  ~CommonMovingControl() noexcept(false) override;

  virtual bool IsMoving() = 0;
  // Ends the move in progress where the control stands.
  virtual void StopMoving() = 0;
  virtual void StartMovingTo(const std::string& positionName) = 0;

  void AcceptMessage(const std::string& message) override;

  // Sends the moving control named mover the three messages of a move to position; with "null" for
  // reportTo and arrivalMessage nobody hears of the arrival.
  static void SendMoveTo(const std::string& mover, const std::string& position,
                         const std::string& reportTo = "null", const std::string& arrivalMessage = "null");

  const std::string& GetReportArrivalTo() const { return _reportArrivalTo; }
  const std::string& GetArrivalMessage() const { return _arrivalMessage; }

 protected:
  // Sends the arrival message and forgets both texts. They are emptied before the message goes
  // out, so that its receiver may ask for the next move from its handler.
  void ReportArrival();

 private:
  // A move in progress is stopped where the control stands and reported as arrived.
  void ReportMoveInProgress();

  std::string _reportArrivalTo;  // receiver of the arrival message; empty when none is set
  std::string _arrivalMessage;   // empty when none is set
  MessageOrigin _armedFrom;      // the origin of the "move to " under way, Armed
  bool _isBeingDestroyed = false;  // set by the destructor before it sends a pending arrival
};
