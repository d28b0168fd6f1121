// ScaleChanger, AngleChanger and PathMover: reading their keys and evaluating them.
#include "graphics/ValueChangers.h"

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/XmlElement.h"

namespace {

// A scale key: within the largest scale either way (an alpha's keys are scales too, which may lie past
// 0..1 and are held to it where they are drawn).
constexpr DataRule<float> SCALE_KEY = Between(-bounds::MAX_SCALE, bounds::MAX_SCALE);
// An angle key, in radians: far past any turn either way, and the curve through the keys stays finite.
constexpr DataRule<float> ANGLE_KEY = Between(-3600.0f, 3600.0f);

// Appends the float "value" of the first child element and every following sibling, each keeping the rule.
void ReadValueKeys(WeakObjectSmartPointer<XmlElement> element, SplinePath<float>& spline,
                   const DataRule<float>& rule) {
  for (WeakObjectSmartPointer<XmlElement> key = element->GetFirstChildElement(); key != NULL;
       key = key->GetNextElement()) {
    spline.addKey(ReadAttribute(key, "value", rule));
  }
}

// A curve needs a key at each end; fewer than two keys is a data error.
void CheckKeyCount(WeakObjectSmartPointer<XmlElement> element, std::size_t count) {
  constexpr std::size_t MIN_KEYS = 2;
  if (count < MIN_KEYS) {
    ReportChildCount(element, "key", static_cast<int>(count),
                     "fewer than the " + std::to_string(MIN_KEYS) + " that a curve needs, one at each end");
  }
}

}  // namespace

ScaleChanger::ScaleChanger(WeakObjectSmartPointer<XmlElement> element) {
  if (element == NULL) {
    return;
  }
  ReadValueKeys(element, _value, SCALE_KEY);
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
  ReadValueKeys(element, _value, ANGLE_KEY);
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
  WeakObjectSmartPointer<XmlElement> firstKey;
  Point first;
  for (WeakObjectSmartPointer<XmlElement> key = element->GetFirstChildElement(); key != NULL;
       key = key->GetNextElement()) {
    const Point read = key->GetPoint();
    if (firstKey == NULL) {
      firstKey = key;
      first = read;
    }
    _path.addKey(FPoint(read.x, read.y));
  }
  CheckKeyCount(element, _path.keys.size());
  // The mover's offset is the path's point: the path starts where the mover stands.
  if (firstKey != NULL) {
    RequireAttribute(firstKey, "x", first.x == 0, "0 in the first key, where the mover starts");
    RequireAttribute(firstKey, "y", first.y == 0, "0 in the first key, where the mover starts");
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
