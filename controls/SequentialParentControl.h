// SequentialParentControl and SequentialChildControl: items placed along an arithmetic sequence as their parent is built.
#pragma once

#include <vector>

#include "gui/FixedChildrenListControl.h"

class SequentialChildControl;

// Reads, after the position and the children, "sequence" with the int attributes "y1", "x1", "dy",
// "dx". Every SequentialChildControl built during this control's construction, at any depth, in the
// order of construction (an item after its own children), gets item i's place (x1 + i dx,
// y1 + i dy) in its own parent. The layout happens once; sequential parents do not nest.
class SequentialParentControl : public FixedChildrenListControl {
 public:
  SequentialParentControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

 private:
  friend class SequentialChildControl;

  // Opens the registration before the children are built; the element passes through.
  static WeakObjectSmartPointer<XmlElement> BeginRegistration(WeakObjectSmartPointer<XmlElement> xe);
  // Empty except while a parent is being built; then a null entry first, the items after it.
  static std::vector<WeakObjectSmartPointer<SequentialChildControl>> _children;
};

// An item: a plain list control whose own "position" must be absent or (0, 0), built only inside a
// sequential parent's construction.
class SequentialChildControl : public FixedChildrenListControl {
 public:
  SequentialChildControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

 private:
  friend class SequentialParentControl;
};
