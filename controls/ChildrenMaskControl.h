// ChildrenMaskControl: containers that let their children react to the mouse only inside a mask area.
#pragma once

#include "core/Rect.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MousePosRememberer.h"

// Outside the mask the children still get every press and move, the press as captured and the
// move as handled, so none of them takes the press or shows hover there. Releases, drawing and
// updates pass unchanged: nothing is clipped, a press taken inside ends normally outside, and what
// lies beneath the mask is not shielded by it.
class CommonChildrenMaskControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  CommonChildrenMaskControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;

  // Whether the remembered mouse position lies in the mask; needs a move seen first.
  virtual bool IsPointInMask() = 0;
};

// Reads "mask" with "x", "y", "width", "height": a rectangle relative to the control's position.
class RectangleChildrenMaskControl : public CommonChildrenMaskControl {
 public:
  RectangleChildrenMaskControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  bool IsPointInMask() override;

 private:
  Rect _mask;  // half-open, relative to the control's position
};

// Reads "mask" with "textureId": the mask is the texture's transparent pixels, with its lower-left
// corner at the control's position; the texture is never drawn.
class TextureChildrenMaskControl : public CommonChildrenMaskControl {
 public:
  TextureChildrenMaskControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  bool IsPointInMask() override;

 private:
  UsingPointer<Texture> _mask;  // in use for the control's whole life; a member, so released before the children go
};
