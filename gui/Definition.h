// Definition: the base of every element of a control tree.
#pragma once

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// Built from the element that describes it; the element is read, not kept.
class Definition : public Interface {
 public:
  explicit Definition(WeakObjectSmartPointer<XmlElement> xe);
  ~Definition() noexcept(false) override = default;
};
