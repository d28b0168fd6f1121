// CommonZoomControl and its kinds: containers that show their children scaled about their own position.
#pragma once

#include <map>
#include <string>

#include "gui/FixedChildrenListControl.h"
#include "gui/MessageReceiver.h"

// The children lay out, draw and hit-test unscaled; drawing scales them about the control's absolute
// position, which stays in place, and moves reach them with the inverse transform. Presses and
// releases carry no position and pass unchanged: the children judge them by their last move.
class CommonZoomControl : public FixedChildrenListControl {
 public:
  CommonZoomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;

  float GetXZoom() const { return _xZoom; }
  float GetYZoom() const { return _yZoom; }

 protected:
  // Both factors must be above 0.
  void SetZoom(float xZoom, float yZoom);

 private:
  float _xZoom;  // 0 until a kind sets it, above 0 afterwards
  float _yZoom;
};

// One fixed factor for both axes, from the attribute "zoom".
class ZoomControl : public CommonZoomControl {
 public:
  ZoomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
};

// Fixed factors of their own for x and y, from the attributes "xZoom" and "yZoom".
class XYZoomControl : public CommonZoomControl {
 public:
  XYZoomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
};

// One factor that moves at "speed" factor units per second toward a zoom of "namedZooms" on the
// message "change zoom to <name>"; nothing is sent when it gets there.
class ZoomChangeControl : public CommonZoomControl, public MessageReceiver {
 public:
  ZoomChangeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void Update(float dt) override;
  void AcceptMessage(const std::string& message) override;

  float GetCurrentZoom() const { return _currentZoom; }

 private:
  std::map<std::string, float> _zooms;  // name to factor, every factor above 0
  float _speed;                         // factor units per second, above 0
  float _currentZoom;                   // the factor shown now
  float _destinationZoom;               // the factor being approached
};
