// InOutMovingControl: a moving container between the two positions "in" and "out", in a fixed time along a key path.
#pragma once

#include <string>

#include "controls/CommonMovingControl.h"
#include "core/FPoint.h"
#include "graphics/KeyframeCurve.h"

// Reads, after the children and "messageReceiver": the attribute "time" (seconds for the whole way),
// the optional "sound" ("soundId", "panel_moving" by default), "namedPositions" with exactly the
// positions "in" and "out", and "path" whose "templateName" names a template of further "key"s
// (time strictly between 0 and 1, any value, so the motion may overshoot). The control must start
// at one of the two points. A move takes the whole time from end to end whatever the distance.
class InOutMovingControl : public CommonMovingControl {
 public:
  enum { DIRECTION_NONE = 0 };

  InOutMovingControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Update(float dt) override;

  bool IsMoving() override;
  void StopMoving() override;
  // Plays the sound and turns toward "in" or "out"; where the control stands is not looked at.
  void StartMovingTo(const std::string& positionName) override;

  float GetTravelParameter() const { return _travelParameter; }

 private:
  void ReadPositions(WeakObjectSmartPointer<XmlElement> namedPositions);
  void ReadPath(WeakObjectSmartPointer<XmlElement> path);
  // The point at the travel parameter t, in the parent's coordinates.
  FPoint PointAt(float t) const;

  FPoint _inPoint;
  FPoint _outPoint;
  float _totalTime;        // seconds for the whole way, above 0
  float _travelParameter;  // 0 at "in", 1 at "out"
  int _direction;          // DIRECTION_NONE, -1 toward "in", +1 toward "out"
  KeyframeCurve _path;     // share of the time -> share of the way from "in" to "out"
  std::string _soundId;    // played when a move starts
};
