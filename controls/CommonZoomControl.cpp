// CommonZoomControl and its kinds: the scaled drawing, the inverse mouse transform and the zoom changes.
#include "controls/CommonZoomControl.h"

#include <algorithm>

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "core/String.h"

// Draws its children scaled about the control's own absolute position and gives them mouse moves
// mapped back by the inverse, so that drawing and hit-testing agree. Both use the two factors that
// SetZoom stores, and a derived constructor must set them before the first draw or move. Two kinds
// fix their factors at construction; the third changes its factor step by step in Update, toward a
// destination chosen by message.
CommonZoomControl::CommonZoomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), _xZoom(0), _yZoom(0) {}

// Zero must be kept out because Draw and MouseMove divide by both factors.
void CommonZoomControl::SetZoom(float xZoom, float yZoom) {
  Assert(xZoom > 0);
  Assert(yZoom > 0);
  _xZoom = xZoom;
  _yZoom = yZoom;
}

void CommonZoomControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  const FPoint mouse = event->GetFMousePos();
  const Point absolute = GetAbsolutePosition();
  const FPoint position(absolute.x, absolute.y);
  Assert(_xZoom != 0);
  Assert(_yZoom != 0);
  const FPoint offset = mouse - position;
  // With the control at x 100 and a zoom of 2, a mouse at 140 reaches the children as 100 + 40 / 2
  // = 120. The pop after the call gives the original position back to whoever handles the event
  // next.
  event->PushMousePos(FPoint(position.GetX() + offset.GetX() / _xZoom, position.GetY() + offset.GetY() / _yZoom));
  FixedChildrenListControl::MouseMove(event);
  event->PopMousePos();
}

void CommonZoomControl::Draw() {
  const Point position = GetAbsolutePosition();
  Render::device.PushMatrix();
  Assert(_xZoom != 0);
  Assert(_yZoom != 0);
  // The last transform applies first: the shift and the scale together map v to p + (v - p) * zoom.
  Render::device.ScaleXYZ(_xZoom, _yZoom, 1);
  // With p 100 and zoom 2 the shift is (0.5 - 1) * 100 = -50, so a point at 120 goes to 70 and is
  // scaled to 140, which is 100 + 20 * 2.
  Render::device.Translate((1 / _xZoom - 1) * position.x, (1 / _yZoom - 1) * position.y, 0);
  FixedChildrenListControl::Draw();
  Render::device.PopMatrix();
}

ZoomControl::ZoomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonZoomControl(parent, xe) {
  const float zoom = ReadAttribute(xe, "zoom", bounds::SCALE);
  SetZoom(zoom, zoom);
}

XYZoomControl::XYZoomControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonZoomControl(parent, xe) {
  const float xZoom = ReadAttribute(xe, "xZoom", bounds::SCALE);
  const float yZoom = ReadAttribute(xe, "yZoom", bounds::SCALE);
  SetZoom(xZoom, yZoom);
}

ZoomChangeControl::ZoomChangeControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : CommonZoomControl(parent, xe), MessageReceiver(xe), _speed(0), _currentZoom(0), _destinationZoom(0) {
  _currentZoom = ReadAttribute(xe, "zoom", bounds::SCALE);
  // Equal to the current factor, so the zoom rests until a message names another.
  _destinationZoom = _currentZoom;
  SetZoom(_currentZoom, _currentZoom);
  // Factor units a second: a thousand reaches any zoom within a frame.
  _speed = ReadAttribute(xe, "speed", Between(0.001f, bounds::MAX_CHANGE_SPEED));
  ReadEachChild(xe->GetRequiredChild("namedZooms"), "zoom", [this](WeakObjectSmartPointer<XmlElement> oneZoomXml) {
    const std::string name = oneZoomXml->GetStringAttribute("name");
    // Checked before the assignment below, which would itself add the name and so make every name
    // look like a duplicate.
    CheckNewAmongSiblings(oneZoomXml, "name", _zooms.count(name) == 0, "name");
    _zooms[name] = ReadAttribute(oneZoomXml, "value", bounds::SCALE);
  });
}

// The min and max land exactly on the destination instead of overshooting it: at speed 2 and dt
// 0.1, a zoom of 1 heading for 1.1 stops at 1.1, not 1.2. The exact match then ends the change.
void ZoomChangeControl::Update(float dt) {
  Assert(dt > 0.0f);
  const float previous = _currentZoom;
  if (_currentZoom < _destinationZoom) {
    _currentZoom = std::min(_currentZoom + dt * _speed, _destinationZoom);
  } else if (_currentZoom > _destinationZoom) {
    _currentZoom = std::max(_currentZoom - dt * _speed, _destinationZoom);
  } else {
    Assert(_currentZoom == _destinationZoom);
  }
  if (_currentZoom != previous) {
    SetZoom(_currentZoom, _currentZoom);
  }
  FixedChildrenListControl::Update(dt);
}

void ZoomChangeControl::AcceptMessage(const std::string& message) {
  std::string rest = message;
  if (String::IsHeadCut(rest, "change zoom to ")) {
    const std::string& destinationName = rest;
    // The name must be known, because the lookup with [] would add a missing one with factor 0. A
    // message during a change only replaces the destination; the zoom goes on from its present
    // value.
    Assert(_zooms.find(destinationName) != _zooms.end());
    _destinationZoom = _zooms[destinationName];
  } else {
    MessageReceiver::AcceptMessage(message);
  }
}
