// InOutMovingControl: reading the two ends and the path, and the timed travel between them.
#include "controls/InOutMovingControl.h"

#include <algorithm>
#include <map>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "gui/TemplateLib.h"

namespace {

// The share of the way from "in" to "out" a key of the path gives: past either end, ten times the way
// at most.
constexpr DataRule<float> PATH_VALUE = Between(-10.0f, 10.0f);

}  // namespace

InOutMovingControl::InOutMovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonMovingControl(parent, xe),
      _totalTime(ReadAttribute(xe, "time", bounds::PERIOD)),
      _travelParameter(0),
      _direction(DIRECTION_NONE),
      _soundId("panel_moving") {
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
    ReadingContext context(xe->GetRequiredChild("position"));
    ReportBrokenRule("The position of <InOutMovingControl>", PointWords(position.GetX(), position.GetY()),
                     "its \"in\" " + PointWords(_inPoint.GetX(), _inPoint.GetY()) + " or its \"out\" " +
                         PointWords(_outPoint.GetX(), _outPoint.GetY()));
  }
  ReadPath(xe->GetRequiredChild("path"));
}

void InOutMovingControl::ReadPositions(WeakObjectSmartPointer<XmlElement> namedPositions) {
  // Whether a position is the "out" one.
  static constexpr DataWord<bool> END_WORDS[] = {{"in", false}, {"out", true}};
  std::map<bool, FPoint> positions;
  const auto readPosition = [&positions](WeakObjectSmartPointer<XmlElement> positionXml) {
    const bool isOut = ReadChoice(positionXml, "name", END_WORDS);
    CheckNewAmongSiblings(positionXml, "name", positions.count(isOut) == 0, "name");
    // The path may carry the control past its ends, ten times the way at most: the ends lie within
    // the coordinates, so that every point of the way rounds to an int.
    const int y = ReadAttribute(positionXml, "y", bounds::COORDINATE);
    const int x = ReadAttribute(positionXml, "x", bounds::COORDINATE);
    positions[isOut] = FPoint(x, y);
  };
  if (!ReadChildren(namedPositions, ChildCount::ANY, "position", readPosition)) {
    return;
  }
  for (const DataWord<bool>& end : END_WORDS) {
    if (positions.count(end.value) == 0) {
      ReportHoldsNone(namedPositions, "<position> named " + Quoted(end.word));
      return;
    }
  }
  const FPoint inPos = positions[false];
  const FPoint outPos = positions[true];
  if (inPos == outPos) {
    ReadingContext context(namedPositions);
    ReportBrokenRule("The \"out\" position of <namedPositions>", PointWords(outPos.GetX(), outPos.GetY()),
                     "other than its \"in\" position");
  }
  _inPoint = inPos;
  _outPoint = outPos;
}

void InOutMovingControl::ReadPath(WeakObjectSmartPointer<XmlElement> path) {
  _path.AddKey(0, 0);
  _path.AddKey(1, 1);
  WeakObjectSmartPointer<XmlElement> keys = TemplateLib::GetTemplate(path->GetStringAttribute("templateName"));
  const auto readKey = [this](WeakObjectSmartPointer<XmlElement> key) {
    const float time = ReadAttribute(key, "time", Inside(0.0f, 1.0f));
    _path.AddKey(time, ReadAttribute(key, "value", PATH_VALUE));
  };
  if (ReadChildren(keys, ChildCount::ANY, "key", readKey)) {
    _path.CalculateGradient();
  }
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
