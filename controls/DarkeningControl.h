// DarkeningControl: a black veil over the logical screen that grows from clear to black in half a second.
#pragma once

#include <string>

#include "gui/Control.h"
#include "gui/ReceiverAndMessage.h"

// Takes no input and covers, from its absolute position, an 800 x 600 rectangle over what is drawn
// before it. In the update that reaches black it sends its message, once in its life, and stays
// black afterwards. Reads "message" with the attributes "value" and then "receiver".
class DarkeningControl : public MouseTransparentControl {
 public:
  DarkeningControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;

  float GetTime() const { return _time; }

 private:
  AddressedMessage _message;
  const float CHANGE_TIME;  // seconds of the whole fade
  float _time;              // seconds of the fade done, within 0..CHANGE_TIME
};
