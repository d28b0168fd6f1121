// ChildrenMaskControl: hiding presses and moves outside the mask from the children, and the two mask tests.
#include "controls/ChildrenMaskControl.h"

#include "controls/HiddenInput.h"
#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"

// Puts a mask test between the mouse events and a container's children. Presses and moves go
// through PassPress and PassMove, which get the test's result and a callback that runs the base
// container's handling. Subclasses supply only the test, one against a rectangle and one against a
// texture, both in coordinates relative to the control.
CommonChildrenMaskControl::CommonChildrenMaskControl(WeakObjectSmartPointer<Control> parent,
                                                     WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe) {}

void CommonChildrenMaskControl::MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) {
  // The test uses the position remembered by the last move, not one taken from the press.
  PassPress(event, IsPointInMask(), [this, event] { FixedChildrenListControl::MouseDown(event); });
}

void CommonChildrenMaskControl::MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) {
  // Must precede IsPointInMask, or the move would be judged by the previous mouse position.
  RememberMousePos(event->GetMousePos());
  PassMove(event, IsPointInMask(), [this, event] { FixedChildrenListControl::MouseMove(event); });
}

namespace {

Rect ReadMaskRectangle(WeakObjectSmartPointer<XmlElement> xe) {
  WeakObjectSmartPointer<XmlElement> mask = xe->GetRequiredChild("mask");
  int x = ReadAttribute(mask, "x", bounds::COORDINATE);
  int y = ReadAttribute(mask, "y", bounds::COORDINATE);
  int width = ReadAttribute(mask, "width", bounds::PIXELS);
  int height = ReadAttribute(mask, "height", bounds::PIXELS);
  return Rect(x, y, width, height);
}

}  // namespace

RectangleChildrenMaskControl::RectangleChildrenMaskControl(WeakObjectSmartPointer<Control> parent,
                                                           WeakObjectSmartPointer<XmlElement> xe)
    : CommonChildrenMaskControl(parent, xe), _mask(ReadMaskRectangle(xe)) {}

// Subtracting the control's position brings the mouse into mask coordinates. With the control at x
// 100 and a mask of x 10 and width 20, mouse columns 110 to 129 are inside.
bool RectangleChildrenMaskControl::IsPointInMask() { return _mask.Contains(GetLastMousePos() - GetAbsolutePosition()); }

TextureChildrenMaskControl::TextureChildrenMaskControl(WeakObjectSmartPointer<Control> parent,
                                                       WeakObjectSmartPointer<XmlElement> xe)
    : CommonChildrenMaskControl(parent, xe),
      _mask(Core::resourceManager.GetTexture(xe->GetRequiredChild("mask")->GetStringAttribute("textureId"))) {}

bool TextureChildrenMaskControl::IsPointInMask() {
  // The sense is inverted compared with a button's hit test: a transparent pixel lets the children
  // react, an opaque one shuts them off.
  return _mask.GetPointer()->IsPointTransparent(GetLastMousePos() - GetAbsolutePosition());
}
