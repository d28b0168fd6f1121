// ColorRectangleControl: a plain opaque rectangle under its children that shields what lies beneath it.
#pragma once

#include "controls/CaptureRule.h"
#include "core/Color.h"
#include "core/Rect.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/MousePosRememberer.h"

// Reads, after the position and the children, "rectangle" ("width", "height", both above 0) and
// "color" ("value", "#RRGGBB"). The rectangle follows the capture rule of the interactive controls
// with its inside as hit area; the children, drawn over it, see every event first.
class ColorRectangleControl : public FixedChildrenListControl, public MousePosRememberer {
 public:
  ColorRectangleControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  // The rectangle, then the children over it.
  void Draw() override;
  // The rectangle where Draw fills it.
  Rect GetOwnRectangle() override;

  bool IsMouseCapturedByThis() const { return _captureRule.IsMouseCapturedByThis(); }

 private:
  bool IsMouseInside();

  Rect _rect;    // relative to the control's position; x and y are 0
  Color _color;  // opaque; surrounding alpha containers make it translucent
  CaptureRule _captureRule;
};
