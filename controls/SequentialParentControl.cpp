// SequentialParentControl and SequentialChildControl: registering the items during construction and placing them.
#include "controls/SequentialParentControl.h"

#include "core/AssertionFailed.h"
#include "core/ReadingContext.h"

std::vector<WeakObjectSmartPointer<SequentialChildControl>> SequentialParentControl::_children;

WeakObjectSmartPointer<XmlElement> SequentialParentControl::BeginRegistration(WeakObjectSmartPointer<XmlElement> xe) {
  if (!_children.empty()) {
    ReadingContext context(xe);
    ReportError("A <SequentialParentControl> may not stand inside another");
  }
  _children.push_back(WeakObjectSmartPointer<SequentialChildControl>());
  return xe;
}

// A failure inside a catch scope leaves the construction half done; the list is emptied then too,
// so that the next tree does not find a construction in progress that never ends.
SequentialParentControl::SequentialParentControl(WeakObjectSmartPointer<Control> parent,
                                                 WeakObjectSmartPointer<XmlElement> xe) try
    : FixedChildrenListControl(parent, BeginRegistration(xe)) {
  WeakObjectSmartPointer<XmlElement> sequence = xe->GetRequiredChild("sequence");
  const int y1 = sequence->GetIntAttribute("y1");
  const int x1 = sequence->GetIntAttribute("x1");
  const int dy = sequence->GetIntAttribute("dy");
  const int dx = sequence->GetIntAttribute("dx");
  Assert(_children.size() > 0);
  for (size_t i = 1; i < _children.size(); ++i) {
    Assert(_children[i]->GetInParentPos() == Point(0, 0));
    const int index = int(i - 1);
    _children[i]->_position = Point(x1 + index * dx, y1 + index * dy);
  }
  _children.clear();
} catch (...) {
  _children.clear();
}

SequentialChildControl::SequentialChildControl(WeakObjectSmartPointer<Control> parent,
                                               WeakObjectSmartPointer<XmlElement> xe)
    : FixedChildrenListControl(parent, xe) {
  if (SequentialParentControl::_children.empty()) {
    ReportError("A <SequentialChildControl> stands outside any <SequentialParentControl>");
    return;
  }
  if (!(GetInParentPos() == Point(0, 0))) {
    ReportError("The position of a <SequentialChildControl> must be (0, 0): its <SequentialParentControl> places it");
  }
  SequentialParentControl::_children.push_back(WeakObjectSmartPointer<SequentialChildControl>(this));
}
