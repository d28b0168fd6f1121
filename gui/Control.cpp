// Control: position reading and the absolute position.
#include "gui/Control.h"

Control::Control(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Definition(xe), _parent(parent) {
  _position = xe->GetRequiredChild("position")->GetPoint();
}

Point Control::GetAbsolutePosition() {
  if (_parent == NULL) {
    return _position;
  }
  Point parentPosition = _parent->GetAbsolutePosition();
  return Point(parentPosition.x + _position.x, parentPosition.y + _position.y);
}

// Shifts the position by the distance still missing, so the parent's offset cancels out: with
// position (10, 20) and absolute position (110, 70), a target of (100, 100) gives position (0,
// 50).
void Control::SetAbsolutePosition(const Point& target) {
  Point current = GetAbsolutePosition();
  _position.x += target.x - current.x;
  _position.y += target.y - current.y;
}
