// RotationControl: a container that draws its children turned about a point and turns the mouse back for them.
#pragma once

#include "core/FPoint.h"
#include "gui/FixedChildrenListControl.h"

// Draws its children turned by a fixed angle about its position plus "center"; a positive angle
// turns counter-clockwise with y up. Reads "center" (x, y) and "angle" (value, units "radians" or
// "degrees"). Moves (keys, characters and the wheel included) reach the children turned back, and
// presses and releases pass unchanged, judged by the last move.
class RotationControl : public FixedChildrenListControl {
 public:
  RotationControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;

 private:
  // The absolute point the children turn about.
  FPoint GetCenter();

  Point _center;  // relative to the control's position
  float _angle;   // radians
};
