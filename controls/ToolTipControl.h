// ToolTipControl: a nine-patch box that fits around its inscribable content, next to the mouse or its anchor.
#pragma once

#include <string>

#include "controls/InscribableConsumer.h"
#include "core/Rect.h"
#include "core/UsingPointer.h"
#include "graphics/Texture.h"

// The box is measured from the content on every event that reaches MouseMove and placed by the mode:
// "mouse-moving-down-right" below and right of the pointer (above it where there is no room below),
// or relative to the anchor, the position the control would have as an ordinary control:
// "parent-center-middle", "parent-center-bottom", "parent-right-top". The children are drawn relative
// to the reported origin, so the content lands inside the margins. The optional extra control, built
// after the content was collected, does not count towards the box and sees its own origin.
class ToolTipControl : public InscribableConsumer {
 public:
  ToolTipControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~ToolTipControl() noexcept(false) override;

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The nine-patch, the children, then the extra control.
  void Draw() override;
  void Update(float dt) override;
  // The origin; while the extra control is called, the extra origin.
  Point GetAbsolutePosition() override;
  // The nine-patch box as last placed, which the content fits in; empty before the first placement
  // and while the extra control, which stands outside the box on purpose, is called.
  Rect GetOwnRectangle() override;

  // The content's corner points relative to the tooltip, truncated toward zero.
  Rect GetContentBox();

  // The screen x and y of the nine-patch grid lines, left to right and bottom to top.
  const int* GetGridX() const { return _x; }
  const int* GetGridY() const { return _y; }
  Point GetOrigin() const { return _origin; }
  Point GetExtraOrigin() const { return _extraOrigin; }

 private:
  // The placements, in the order the attribute "mode" names them.
  enum Mode { MOUSE_MODE, CENTER_MIDDLE_MODE, CENTER_BOTTOM_MODE, RIGHT_TOP_MODE };

  // Sets the box, the origin and the extra origin for an event with the mouse at mouse.
  void Place(const Point& mouse);
  // Calls the extra control, if any, with the extra origin as the tooltip's position.
  template <class Call>
  void WithExtra(const Call& call);

  int _indentLeft;
  int _indentRight;
  int _indentTop;
  int _indentBottom;
  int _fixedLeft;  // texture pixels of the nine-patch borders
  int _fixedRight;
  int _fixedTop;
  int _fixedBottom;
  Mode _mode;
  UsingPointer<Texture> _texture;
  float _u[4];  // texture coordinates of the grid lines
  float _v[4];
  int _x[4];  // screen coordinates of the grid lines; all 0 until the first placement
  int _y[4];
  Point _origin;
  ObjectSmartPointer<Control> _extra;  // may be null
  Point _extraOrigin;
  bool _isInExtra = false;  // while WithExtra calls the extra control
};
