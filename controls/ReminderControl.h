// ReminderControl: a one-shot timer programmed by messages, which sends a message to a receiver once
// its delay has passed.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageOrigin.h"
#include "gui/MessageReceiver.h"

// The messages come in this order for each reminder: "set delay <seconds>" arms it (it must be idle,
// and the delay lie from a millisecond to a day), "set message <text>", "report to <receiver>". The
// delay counts from "set delay "; when it runs out the reminder becomes idle before it sends, so the
// receiver may arm it again from its handler. The message goes out named as armed from where "set
// delay " came from.
class ReminderControl : public MouseTransparentControl, public MessageReceiver {
 public:
  ReminderControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override {}
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  float GetTimeToSend() const { return _timeToSend; }

 private:
  float _timeToSend;     // seconds left; 0 = idle
  std::string _receiver;
  std::string _message;
  MessageOrigin _armedFrom;  // the origin of the "set delay " that armed the reminder, Armed
};
