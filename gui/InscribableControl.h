// InscribableControl: a control that takes part in the outline of an enclosing shape.
#pragma once

#include <vector>

#include "core/FPoint.h"
#include "gui/Control.h"

class InscribableControl : public Control {
 public:
  // Registers itself in _globalChildren while a consumer builds its children.
  InscribableControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);
  ~InscribableControl() noexcept(false) override = default;

  // Appends the absolute corner points of what the control draws.
  virtual void CollectPoints(std::vector<FPoint>& points) = 0;

  // Empty unless a consumer is building its children; the consumer's own entry is a null first one.
  static std::vector<WeakObjectSmartPointer<InscribableControl>> _globalChildren;
};
