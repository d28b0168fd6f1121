// DarkeningControl: its fade clock, the one message at full black, and its veil.
#include "controls/DarkeningControl.h"

#include <algorithm>

#include "controls/ScreenVeil.h"
#include "core/AssertionFailed.h"

// Runs a clock from 0 to CHANGE_TIME in Update, sends the message when it arrives there, and draws
// the veil with the clock's share as its opacity.
DarkeningControl::DarkeningControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), CHANGE_TIME(0.5f), _time(0) {
  _message = ReadMessageAndReceiver(xe->GetRequiredChild("message"));
}

void DarkeningControl::Draw() {
  Assert(0.0f <= _time && _time <= CHANGE_TIME);
  Assert(CHANGE_TIME != 0.0f);
  DrawScreenVeil(GetAbsolutePosition(), _time / CHANGE_TIME);
}

void DarkeningControl::Update(float dt) {
  Assert(dt > 0.0f);
  const bool wasBelow = _time < CHANGE_TIME;
  // The cap yields CHANGE_TIME exactly, so the equality test below is reliable: 0.45 plus 0.1
  // gives 0.5.
  _time = std::min(_time + dt, CHANGE_TIME);
  if (wasBelow && _time == CHANGE_TIME) {
    _message.Send();
  }
}
