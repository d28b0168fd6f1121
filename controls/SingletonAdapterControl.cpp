// SingletonAdapterControl: the shift by the real position for drawing and the mouse, and the zero origin.
#include "controls/SingletonAdapterControl.h"

#include "app/RenderDevice.h"

// Holds two answers to where the control stands: the override reports the origin, while drawing
// and mouse moves take the base class's answer and wrap the children's work in that shift.
SingletonAdapterControl::SingletonAdapterControl(WeakObjectSmartPointer<Control> parent,
                                                 WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe) {}

void SingletonAdapterControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // The qualified call bypasses this class's override, which would give (0, 0) and so no shift.
  const Point real = Control::GetAbsolutePosition();
  // With the adapter at (100, 50), a mouse at (130, 70) reaches the children as (30, 20).
  event->PushMousePos(event->GetFMousePos() - FPoint(real.x, real.y));
  FixedChildrenListControl::MouseMove(event);
  event->PopMousePos();
}

void SingletonAdapterControl::Draw() {
  const Point real = Control::GetAbsolutePosition();
  Render::device.PushMatrix();
  Render::device.Translate(static_cast<float>(real.x), static_cast<float>(real.y), 0);
  FixedChildrenListControl::Draw();
  Render::device.PopMatrix();
}

Point SingletonAdapterControl::GetAbsolutePosition() { return Point(0, 0); }
