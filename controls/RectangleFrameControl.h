// RectangleFrameControl: a window of fixed size onto children that may be larger than it.
#pragma once

#include "gui/FixedChildrenListControl.h"
#include "gui/MousePosRememberer.h"

// Reads, after the position and the children, the int attributes "width" and "height". The
// children are clipped to width x height at the absolute position (four of the device's clip
// planes, so clipping frames do not nest), and outside that rectangle they see presses as captured
// and moves as handled. Releases pass unchanged, so a press taken inside ends normally outside.
class RectangleFrameControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  RectangleFrameControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;

 private:
  // Whether the remembered mouse position lies in the frame.
  bool IsMouseInside();

  int _width;   // pixels; above 0 when drawn
  int _height;  // pixels; above 0 when drawn
};
