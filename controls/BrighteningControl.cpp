// BrighteningControl: its fade clock and its veil.
#include "controls/BrighteningControl.h"

#include <algorithm>

#include "controls/ScreenVeil.h"
#include "core/AssertionFailed.h"

// Counts time up to a fixed limit and draws a veil whose alpha falls in step with it: 1 at first,
// 0.5 after a quarter of a second.
BrighteningControl::BrighteningControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : MouseTransparentControl(parent, xe), CHANGE_TIME(0.5f), _time(0) {}

void BrighteningControl::Draw() {
  Assert(0.0f <= _time && _time <= CHANGE_TIME);
  Assert(CHANGE_TIME != 0.0f);
  DrawScreenVeil(GetAbsolutePosition(), 1.0f - _time / CHANGE_TIME);
}

void BrighteningControl::Update(float dt) {
  Assert(dt > 0.0f);
  // The cap keeps the alpha from going below 0 and upholds the range Draw asserts.
  _time = std::min(_time + dt, CHANGE_TIME);
}
