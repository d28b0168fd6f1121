// ScaleChanger, AngleChanger and PathMover: reading their keys and evaluating them.
#include "graphics/ValueChangers.h"

#include "core/AssertionFailed.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"

namespace {

// Appends the float "value" of the first child element and every following sibling.
void ReadValueKeys(WeakObjectSmartPointer<XmlElement> element, SplinePath<float>& spline) {
  for (WeakObjectSmartPointer<XmlElement> key = element->GetFirstChildElement(); key != NULL;
       key = key->GetNextElement()) {
    spline.addKey(key->GetFloatAttribute("value"));
  }
}

// A curve needs a key at each end; fewer than two keys is a data error.
void CheckKeyCount(WeakObjectSmartPointer<XmlElement> element, std::size_t count) {
  if (count < 2) {
    ReadingContext context(element);
    ReportError("<" + element->GetName() + "> needs at least two keys, not " + std::to_string(count));
  }
}

}  // namespace

ScaleChanger::ScaleChanger(WeakObjectSmartPointer<XmlElement> element) {
  if (element == NULL) {
    return;
  }
  ReadValueKeys(element, _value);
  CheckKeyCount(element, _value.keys.size());
  _value.CalculateGradient(false);
}

float ScaleChanger::GetScale(float p) const {
  Assert(0 <= p && p <= 1);
  if (_value.keys.empty()) {
    return 1.0f;
  }
  return _value.getGlobalFrame(p);
}

AngleChanger::AngleChanger(WeakObjectSmartPointer<XmlElement> element) {
  if (element == NULL) {
    return;
  }
  ReadValueKeys(element, _value);
  CheckKeyCount(element, _value.keys.size());
  _value.CalculateGradient(false);
}

float AngleChanger::GetAngle(float p) const {
  Assert(0 <= p && p <= 1);
  if (_value.keys.empty()) {
    return 0.0f;
  }
  return _value.getGlobalFrame(p);
}

PathMover::PathMover(WeakObjectSmartPointer<XmlElement> element) {
  if (element == NULL) {
    return;
  }
  FPoint p;
  bool first = true;
  for (WeakObjectSmartPointer<XmlElement> key = element->GetFirstChildElement(); key != NULL;
       key = key->GetNextElement()) {
    const Point read = key->GetPoint();
    FPoint point(read.x, read.y);
    if (first) {
      p = point;
      first = false;
    }
    _path.addKey(point);
  }
  CheckKeyCount(element, _path.keys.size());
  if (!(p == FPoint(0, 0))) {
    ReadingContext context(element);
    ReportError("The first key of <" + element->GetName() + "> must be at x 0, y 0, where the mover starts");
  }
  _path.CalculateGradient(false);
}

FPoint PathMover::GetPosition(float p) const {
  Assert(0 <= p && p <= 1);
  if (_path.keys.empty()) {
    return FPoint();
  }
  return _path.getGlobalFrame(p);
}
