// MovingControl: reading the named positions, and the straight travel at a constant speed.
#include "controls/MovingControl.h"

#include "core/AssertOrReturn.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

MovingControl::MovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonMovingControl(parent, xe),
      _speed(ReadAttribute(xe, "speed", bounds::SIDE)),
      _floatPosition(GetInParentPos().x, GetInParentPos().y),
      _destination(GetInParentPos()),
      _isMoving(false) {
  ReadEachChild(xe->GetRequiredChild("namedPositions"), "position",
                [this](WeakObjectSmartPointer<XmlElement> onePositionXml) {
                  const std::string name = onePositionXml->GetStringAttribute("name");
                  CheckNewAmongSiblings(onePositionXml, "name", _positions.count(name) == 0, "name");
                  _positions[name] = onePositionXml->GetPoint();
                });
}

void MovingControl::Update(float dt) {
  const FPoint destination(_destination.x, _destination.y);
  if (_floatPosition == destination) {
    if (_isMoving) {
      _isMoving = false;
      ReportArrival();
    }
  } else {
    Assert(dt > 0);
    const float step = _speed * dt;
    const FPoint way = destination - _floatPosition;
    const float actualDistance = way.Length();
    Assert(actualDistance > 0);
    if (actualDistance <= step) {
      _floatPosition = destination;
      Assert(_isMoving);
      _isMoving = false;
      ReportArrival();
    } else {
      _floatPosition = _floatPosition + (step / actualDistance) * way;
    }
  }
  SetPositionFromFloat();
  FixedChildrenListControl::Update(dt);
}

void MovingControl::StopMoving() {
  Assert(IsMoving());
  _isMoving = false;
  // The float position snaps to the integer point the control shows; were it left between pixels,
  // the next update would travel the rest of the way with no move running.
  SetPositionFromFloat();
  _floatPosition = FPoint(_position.x, _position.y);
  _destination = _position;
}

void MovingControl::StartMovingTo(const std::string& positionName) {
  auto i = _positions.find(positionName);
  AssertOrReturn(i != _positions.end(), );
  _destination = i->second;
  SetPositionFromFloat();
  _isMoving = true;
}

void MovingControl::SetPositionFromFloat() {
  // Conversion to int truncates toward zero.
  _position = Point(static_cast<int>(_floatPosition.GetX()), static_cast<int>(_floatPosition.GetY()));
}
