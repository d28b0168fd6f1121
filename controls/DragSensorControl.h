// DragSensorControl: tells an armed receiver, once, that the mouse moved while a press is held.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/MessageReceiver.h"

// Has no size, draws nothing and takes no press. "on <receiver>/<message>" arms it (it must be idle;
// the message may hold further "/"), "off <receiver>" disarms it. The first captured move that no
// control before it handled sends the message; the sensor disarms before sending, so the receiver may
// arm it again from its handler.
class DragSensorControl : public Control, public MessageReceiver {
 public:
  DragSensorControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override { IgnoreMouse(event); }
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override { IgnoreMouse(event); }
  // Every event of the move slot counts: moves, keys, characters, the wheel and the right button.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override {}
  void Update(float) override {}
  void AcceptMessage(const std::string& message) override;

  bool IsArmed() const { return !_receiverName.empty(); }

 private:
  std::string _receiverName;  // the receiver to tell; empty while disarmed
  std::string _message;
};
