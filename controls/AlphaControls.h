// ZeroAlphaControl, FixedAlphaControl and AlphaChangeControl: containers that draw their children more transparent.
#pragma once

#include <string>

#include "gui/FixedChildrenListControl.h"
#include "gui/MessageReceiver.h"

// The factors multiply the device's alpha, so these containers nest with each other and with every
// other fade. Input and time reach the children unchanged.

// Draws its children fully transparent; they still take every event and update.
class ZeroAlphaControl : public FixedChildrenListControl {
 public:
  ZeroAlphaControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  void Draw() override;
};

// Draws its children with the factor "alphaMul", within 0..1.
class FixedAlphaControl : public FixedChildrenListControl {
 public:
  FixedAlphaControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  void Draw() override;

 private:
  float _alphaMul;
};

// Fades its children's factor at "speed"/"value" units per second toward the number of the message
// "change alpha to <number>", which must lie in 0..1; a speed of 0 jumps at once. It starts at
// "start", exactly 0 or 1. Nothing is sent when the target is reached.
class AlphaChangeControl : public FixedChildrenListControl, public MessageReceiver {
 public:
  AlphaChangeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Draw() override;
  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  float GetCurrentAlpha() const { return _currentAlpha; }

 private:
  float _currentAlpha;      // the factor drawn now
  float _destinationAlpha;  // the factor approached
  float _speed;             // factor units per second, at least 0
};
