// RotationControl: the angle's units, the turn for drawing and the inverse turn for the mouse.
#include "controls/RotationControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

RotationControl::RotationControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe), _angle(0) {
  WeakObjectSmartPointer<XmlElement> center = xe->GetRequiredChild("center");
  _center.x = ReadAttribute(center, "x", bounds::COORDINATE);
  _center.y = ReadAttribute(center, "y", bounds::COORDINATE);
  WeakObjectSmartPointer<XmlElement> angle = xe->GetRequiredChild("angle");
  // The radians of one unit.
  static constexpr DataWord<float> UNIT_WORDS[] = {{"radians", 1.0f}, {"degrees", 0.017453292f}};
  // Any angle a file can write turns the children: the sine and the cosine of a finite float are.
  const float value = angle->GetFloatAttribute("value");
  _angle = value * ReadChoice(angle, "units", UNIT_WORDS);
}

FPoint RotationControl::GetCenter() {
  const Point center = GetAbsolutePosition() + _center;
  return FPoint(center.x, center.y);
}

void RotationControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  const FPoint center = GetCenter();
  event->PushMousePos(center + (event->GetFMousePos() - center).Rotate(-_angle));
  FixedChildrenListControl::MouseMove(event);
  event->PopMousePos();
}

void RotationControl::Draw() {
  const FPoint center = GetCenter();
  Render::device.PushMatrix();
  // The last transform applies first: a child point turns about the centre.
  Render::device.Translate(center.GetX(), center.GetY(), 0);
  Render::device.Rotate(&RenderDevice::Z_AXIS, _angle * 57.295784f);
  Render::device.Translate(-center.GetX(), -center.GetY(), 0);
  FixedChildrenListControl::Draw();
  Render::device.PopMatrix();
}
