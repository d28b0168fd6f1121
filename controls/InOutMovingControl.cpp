// InOutMovingControl: reading the two ends and the path, and the timed travel between them.
#include "controls/InOutMovingControl.h"

#include <algorithm>
#include <map>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "gui/TemplateLib.h"

namespace {

bool operator!=(const FPoint& first, const FPoint& second) { return !(first == second); }

}  // namespace

InOutMovingControl::InOutMovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonMovingControl(parent, xe),
      _totalTime(xe->GetFloatAttribute("time")),
      _travelParameter(0),
      _direction(DIRECTION_NONE),
      _soundId("panel_moving") {
  Assert(_totalTime > 0);
  WeakObjectSmartPointer<XmlElement> sound = xe->GetFirstChildElement("sound");
  if (sound != NULL) {
    _soundId = sound->GetStringAttribute("soundId");
  }
  ReadPositions(xe->GetRequiredChild("namedPositions"));
  const FPoint position(GetInParentPos().x, GetInParentPos().y);
  if (position == _inPoint) {
    _travelParameter = 0;
  } else if (position == _outPoint) {
    _travelParameter = 1;
  } else {
    Assert(false);
  }
  ReadPath(xe->GetRequiredChild("path"));
}

void InOutMovingControl::ReadPositions(WeakObjectSmartPointer<XmlElement> namedPositions) {
  std::map<std::string, FPoint> positions;
  for (WeakObjectSmartPointer<XmlElement> positionXml = namedPositions->GetFirstChildElement(); positionXml != NULL;
       positionXml = positionXml->GetNextElement()) {
    Assert(positionXml->GetName() == "position");
    const std::string name = positionXml->GetStringAttribute("name");
    Assert(positions.find(name) == positions.end());
    const Point point = positionXml->GetPoint();
    positions[name] = FPoint(point.x, point.y);
  }
  Assert(positions.size() == 2);
  Assert(positions.count("in") == 1);
  Assert(positions.count("out") == 1);
  const FPoint inPos = positions["in"];
  const FPoint outPos = positions["out"];
  Assert(inPos != outPos);
  _inPoint = inPos;
  _outPoint = outPos;
}

void InOutMovingControl::ReadPath(WeakObjectSmartPointer<XmlElement> path) {
  _path.AddKey(0, 0);
  _path.AddKey(1, 1);
  WeakObjectSmartPointer<XmlElement> keys = TemplateLib::GetTemplate(path->GetStringAttribute("templateName"));
  for (WeakObjectSmartPointer<XmlElement> key = keys->GetFirstChildElement(); key != NULL; key = key->GetNextElement()) {
    Assert(key->GetName() == "key");
    const float time = key->GetFloatAttribute("time");
    Assert(0.0f < time && time < 1.0f);
    _path.AddKey(time, key->GetFloatAttribute("value"));
  }
  _path.CalculateGradient();
}

FPoint InOutMovingControl::PointAt(float t) const {
  return _inPoint + _path.GetValue(t) * (_outPoint - _inPoint);
}

void InOutMovingControl::Update(float dt) {
  if (_direction != DIRECTION_NONE) {
    Assert(dt > 0);
    const FPoint currentPos = PointAt(_travelParameter);
    // Nothing else may move the control during a move.
    Assert(currentPos.Round() == GetInParentPos());
    Assert(_totalTime > 0);
    _travelParameter = std::min(1.0f, std::max(0.0f, _travelParameter + _direction * dt / _totalTime));
    const bool hasArrived = (_direction < 0 && _travelParameter == 0) || (_direction > 0 && _travelParameter == 1);
    if (hasArrived) {
      _direction = DIRECTION_NONE;
      ReportArrival();
    }
    // At the ends the path gives exactly 0 and 1, so the control stands exactly on its point.
    _position = PointAt(_travelParameter).Round();
  }
  FixedChildrenListControl::Update(dt);
}

bool InOutMovingControl::IsMoving() {
  if (_direction == -1 || _direction == 1) {
    return true;
  }
  Assert(_direction == DIRECTION_NONE);
  return false;
}

void InOutMovingControl::StopMoving() {
  Assert(IsMoving());
  _direction = DIRECTION_NONE;
}

void InOutMovingControl::StartMovingTo(const std::string& positionName) {
  Sound::soundSystem.PlaySample(_soundId);
  if (positionName == "in") {
    _direction = -1;
  } else if (positionName == "out") {
    _direction = 1;
  } else {
    Assert(false);
  }
}
