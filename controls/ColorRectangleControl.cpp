// ColorRectangleControl: drawing the untextured rectangle and the capture rule on its inside.
#include "controls/ColorRectangleControl.h"

#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "gui/TextBoundsCheck.h"

namespace {

// The size of child "rectangle", each side a pixel or more.
Rect ReadRectangle(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> rectangle = xe->GetRequiredChild("rectangle");
  // Only the size is read from the XML; x and y keep what the default constructor gives, as the
  // rectangle starts at the control's position.
  Rect rect;
  rect.width = ReadAttribute(rectangle, "width", bounds::SIDE);
  rect.height = ReadAttribute(rectangle, "height", bounds::SIDE);
  return rect;
}

}  // namespace

ColorRectangleControl::ColorRectangleControl(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      _rect(ReadRectangle(xe)),
      _color(xe->GetRequiredChild("color")->GetColorAttribute("value")) {}

void ColorRectangleControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // The children go first, so a press one of them captures reaches the rule as already captured
  // and the rectangle leaves it alone.
  FixedChildrenListControl::MouseDown(event);
  _captureRule.MouseDown(event, [this] { return IsMouseInside(); });
}

void ColorRectangleControl::MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) {
  FixedChildrenListControl::MouseUp(event);
  _captureRule.MouseUp(event);
}

void ColorRectangleControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Stored before anything else because IsMouseInside reads it, both for this move and for a press
  // that follows.
  RememberMousePos(event->GetMousePos());
  FixedChildrenListControl::MouseMove(event);
  // The result is ignored: the rectangle has no hover look, so claiming the move or confirming the
  // capture is all that is needed.
  _captureRule.MouseMove(event, [this] { return IsMouseInside(); });
}

void ColorRectangleControl::Draw() {
  Point at = GetAbsolutePosition();
  // Texturing is off only for the plain fill and is switched on again before the children draw, as
  // is the pushed colour removed.
  Render::device.EnableTexture(false);
  Render::device.PushColor(_color);
  Render::device.DrawRect(at.x, at.y, _rect.width, _rect.height);
  Render::device.PopColor();
  Render::device.EnableTexture(true);
  TextBoundsCheck::BackingDrawn(*this, GetOwnRectangle());
  FixedChildrenListControl::Draw();
}

Rect ColorRectangleControl::GetOwnRectangle() {
  const Point at = GetAbsolutePosition();
  return Rect(at.x, at.y, _rect.width, _rect.height);
}

// The mouse is moved into the control's coordinates, since the stored rectangle holds no screen
// position.
bool ColorRectangleControl::IsMouseInside() { return _rect.Contains(GetLastMousePos() - GetAbsolutePosition()); }
