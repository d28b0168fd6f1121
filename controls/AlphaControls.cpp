// ZeroAlphaControl, FixedAlphaControl and AlphaChangeControl: their factors, the fade clock and the alpha pushes.
#include "controls/AlphaControls.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/Float.h"
#include "core/String.h"

// Each of these containers pushes a factor onto the render device's alpha, lets the base class
// draw the children and pops the factor again, so that it covers those children and nothing drawn
// later. One factor is a constant 0 and one is read once from the data. The third moves with time:
// AcceptMessage sets a destination, Update steps the current factor toward it, and Draw uses the
// value the last step left.
ZeroAlphaControl::ZeroAlphaControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe) {}

void ZeroAlphaControl::Draw() {
  Render::device.PushAlpha(0);
  FixedChildrenListControl::Draw();
  Render::device.PopAlpha();
}

FixedAlphaControl::FixedAlphaControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), _alphaMul(ReadAttribute(xe, "alphaMul", bounds::ALPHA)) {}

void FixedAlphaControl::Draw() {
  Render::device.PushAlpha(_alphaMul);
  FixedChildrenListControl::Draw();
  Render::device.PopAlpha();
}

AlphaChangeControl::AlphaChangeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe), _currentAlpha(0), _destinationAlpha(0), _speed(0) {
  _currentAlpha = xe->GetFloatAttributeOrDef("start", 0);
  RequireAttribute(xe, "start", _currentAlpha == 0.0f || _currentAlpha == 1.0f, "0 or 1");
  // With the destination equal to the start, Update leaves the factor alone until a message names
  // another one.
  _destinationAlpha = _currentAlpha;
  WeakObjectSmartPointer<XmlElement> speed = xe->GetRequiredChild("speed");
  // Alpha a second: a thousand changes the whole alpha within a millisecond.
  _speed = ReadAttribute(speed, "value", bounds::CHANGE_SPEED);
}

void AlphaChangeControl::Draw() {
  Render::device.PushAlpha(_currentAlpha);
  FixedChildrenListControl::Draw();
  Render::device.PopAlpha();
}

void AlphaChangeControl::Update(float dt) {
  if (_currentAlpha < _destinationAlpha) {
    // The clamp prevents an overshoot: at speed 2 and dt 0.1 a factor of 0.9 would become 1.1, but
    // ends at 1. It also lands exactly on the destination, so the next update finds the two equal.
    _currentAlpha = std::min(_currentAlpha + dt * _speed, _destinationAlpha);
  } else if (_currentAlpha > _destinationAlpha) {
    _currentAlpha = std::max(_currentAlpha - dt * _speed, _destinationAlpha);
  } else {
    Assert(_currentAlpha == _destinationAlpha);
  }
  FixedChildrenListControl::Update(dt);
}

void AlphaChangeControl::AcceptMessage(const std::string& message) {
  // IsHeadCut shortens this copy to the number, while the untouched message can still go to the
  // base class.
  std::string rest = message;
  if (String::IsHeadCut(rest, "change alpha to ")) {
    _destinationAlpha = Float::Parse(rest);
    // At speed 0 Update would add nothing and never arrive, so the jump is made here.
    if (_speed == 0) {
      _currentAlpha = _destinationAlpha;
    }
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}
