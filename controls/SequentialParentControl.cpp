// SequentialParentControl and SequentialChildControl: registering the items during construction and placing them.
#include "controls/SequentialParentControl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/AssertionFailed.h"
#include "core/DataBounds.h"
#include "core/DataChecks.h"

std::vector<WeakObjectSmartPointer<SequentialChildControl>> SequentialParentControl::_children;

WeakObjectSmartPointer<XmlElement> SequentialParentControl::BeginRegistration(WeakObjectSmartPointer<XmlElement> xe) {
  if (!_children.empty()) {
    ReportOutOfPlace(xe, "within another <SequentialParentControl>");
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
  const int y1 = ReadAttribute(sequence, "y1", bounds::COORDINATE);
  const int x1 = ReadAttribute(sequence, "x1", bounds::COORDINATE);
  const int dy = ReadAttribute(sequence, "dy", bounds::COORDINATE);
  const int dx = ReadAttribute(sequence, "dx", bounds::COORDINATE);
  Assert(_children.size() > 0);
  // The last item's place, reckoned in 64 bits, is a coordinate too: a long sequence of wide steps
  // must not carry the items beyond it.
  const long long last = std::max(0LL, static_cast<long long>(_children.size()) - 2);
  const auto fits = [last](int first, int step) { return std::llabs(first + last * step) <= bounds::MAX_PIXELS; };
  const bool fitsX = fits(x1, dx);
  const bool fitsY = fits(y1, dy);
  const std::string within = " lies within " + DataNumberText(bounds::MAX_PIXELS) + " pixels";
  RequireAttribute(sequence, "dx", fitsX, ("such that the last item's x" + within).c_str());
  RequireAttribute(sequence, "dy", fitsY, ("such that the last item's y" + within).c_str());
  for (size_t i = 1; fitsX && fitsY && i < _children.size(); ++i) {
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
    ReportOutOfPlace(xe, "outside a <SequentialParentControl>");
    return;
  }
  const Point position = GetInParentPos();
  if (!(position == Point(0, 0))) {
    ReportBrokenRule("The position of <SequentialChildControl>",
                     PointWords(static_cast<float>(position.x), static_cast<float>(position.y)),
                     "(0, 0), as its <SequentialParentControl> places it");
  }
  SequentialParentControl::_children.push_back(WeakObjectSmartPointer<SequentialChildControl>(this));
}
