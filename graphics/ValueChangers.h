// ScaleChanger, AngleChanger and PathMover: a progress in [0, 1] mapped to a scale, an angle or an offset by a spline from XML.
#pragma once

#include "core/FPoint.h"
#include "core/ObjectSmartPointer.h"
#include "core/SplinePath.h"

class XmlElement;

// The "value" of the first child element and of every sibling after it, at least two keys, each from
// -100 to 100.
class ScaleChanger {
 public:
  // A null element gives no keys, and then a scale of 1 everywhere.
  explicit ScaleChanger(WeakObjectSmartPointer<XmlElement> element);
  float GetScale(float p) const;

  SplinePath<float> _value;
};

// As ScaleChanger, read as radians from -3600 to 3600; without keys the angle is 0.
class AngleChanger {
 public:
  explicit AngleChanger(WeakObjectSmartPointer<XmlElement> element);
  float GetAngle(float p) const;

  SplinePath<float> _value;
};

// An offset path through the int "x" and "y" of the first child element and every sibling after it;
// the first point is the origin, so a sliding control starts where it was placed.
class PathMover {
 public:
  explicit PathMover(WeakObjectSmartPointer<XmlElement> element);
  FPoint GetPosition(float p) const;

  SplinePath<FPoint> _path;
};
