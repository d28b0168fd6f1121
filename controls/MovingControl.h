// MovingControl: a moving container between any named positions, in a straight line at a constant speed.
#pragma once

#include <map>
#include <string>

#include "controls/CommonMovingControl.h"
#include "core/FPoint.h"

// Reads, after the children and "messageReceiver": the attribute "speed" (pixels per second) and
// "namedPositions" with at least one "position" (name, x, y). The control's integer position is its
// float position truncated toward zero, set again at every update, so nothing else moves it.
class MovingControl : public CommonMovingControl {
 public:
  MovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Update(float dt) override;

  bool IsMoving() override { return _isMoving; }
  // The control stays where it stands, so that no rest of the way is travelled later.
  void StopMoving() override;
  void StartMovingTo(const std::string& positionName) override;

  FPoint GetFloatPosition() const { return _floatPosition; }

 private:
  void SetPositionFromFloat();

  std::map<std::string, Point> _positions;  // in the parent's coordinates
  int _speed;                               // pixels per second, above 0
  FPoint _floatPosition;                    // where the control really is
  Point _destination;                       // the target of the current or last move
  bool _isMoving;
};
