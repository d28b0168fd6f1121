// StaticTextControl: blocks of mark-up text stacked down from the control's position.
#pragma once

#include <list>
#include <vector>

#include "gui/InscribableControl.h"
#include "gui/StaticTextDiv.h"

// Built whole from its "div" children and never restructured; only fields and links change. The
// first line's top is at the control's absolute y, and its x is every line's anchor.
class StaticTextControl : public InscribableControl {
 public:
  StaticTextControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  void MouseDown(WeakObjectSmartPointer<MouseDownEvent> event) override;
  void MouseUp(WeakObjectSmartPointer<MouseUpEvent> event) override;
  // Hit-tests from the bottom line upwards, and within a line from the last run to the first.
  void MouseMove(WeakObjectSmartPointer<MouseMoveEvent> event) override;
  void Draw() override;
  // Fields refresh themselves in the next pass.
  void Update(float /*dt*/) override {}
  void CollectPoints(std::vector<FPoint>& points) override;

  const std::list<ObjectSmartPointer<StaticTextDiv>>& GetDivs() const { return _divs; }

 private:
  std::list<ObjectSmartPointer<StaticTextDiv>> _divs;  // the top-level blocks; never empty
};
