// RectangleFrameControl: clipping the children and hiding the mouse outside the frame from them.
#include "controls/RectangleFrameControl.h"

#include "app/RenderDevice.h"
#include "controls/HiddenInput.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

// One half-open rectangle test at the current absolute position decides what the children hear of
// the mouse, and the same rectangle clips what they draw.
RectangleFrameControl::RectangleFrameControl(WeakObjectSmartPointer<Control> parent,
                                             WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe),
      _width(ReadAttribute(xe, "width", bounds::SIDE)),
      _height(ReadAttribute(xe, "height", bounds::SIDE)) {}

void RectangleFrameControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // The press is judged by the position the last MouseMove remembered; the event's own position is
  // not read here.
  PassPress(event, IsMouseInside(), [this, event] { FixedChildrenListControl::MouseDown(event); });
}

void RectangleFrameControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Remembered first, because IsMouseInside on the next line reads it.
  RememberMousePos(event->GetMousePos());
  PassMove(event, IsMouseInside(), [this, event] { FixedChildrenListControl::MouseMove(event); });
}

void RectangleFrameControl::Draw() {
  Point at = GetAbsolutePosition();
  Render::device.PushClipRect(Rect(at.x, at.y, _width, _height), CLIP_ALL);
  FixedChildrenListControl::Draw();
  Render::device.PopClipRect();
}

bool RectangleFrameControl::IsMouseInside() {
  Point p = GetLastMousePos() - GetAbsolutePosition();
  // With _width 100, p.x of 0 and 99 are inside, -1 and 100 outside.
  return p.x >= 0 && p.x < _width && p.y >= 0 && p.y < _height;
}
