// Definition: the base of every element of a control tree.
#pragma once

#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// Built from the element that describes it; the element is read, not kept.
class Definition : public virtual Interface {
 public:
  explicit Definition(WeakObjectSmartPointer<XmlElement> xe);
  ~Definition() noexcept(false) override = default;
};

// Releases owned definitions from the last to the first, so that a later one, which may rely on an
// earlier one (a template it instantiated, a variable it reads), goes first.
void ReleaseLastToFirst(std::vector<ObjectSmartPointer<Definition>>& definitions);
