// InscribableConsumer: opening and closing the registry around the building of the children.
#include "controls/InscribableConsumer.h"

#include "core/AssertionFailed.h"
#include "core/DataReports.h"

WeakObjectSmartPointer<Control> InscribableConsumer::OpenRegistry(WeakObjectSmartPointer<Control> parent,
                                                                  WeakObjectSmartPointer<XmlElement> xe) {
  if (!InscribableControl::_globalChildren.empty()) {
    ReportOutOfPlace(xe, "within another control that frames the texts inside it");
  }
  InscribableControl::_globalChildren.push_back(WeakObjectSmartPointer<InscribableControl>());
  return parent;
}

InscribableConsumer::InscribableConsumer(WeakObjectSmartPointer<Control> parent,
                                         WeakObjectSmartPointer<XmlElement> xe) try
    : FixedChildrenListControl(OpenRegistry(parent, xe), xe) {
  std::vector<WeakObjectSmartPointer<InscribableControl>>& registry = InscribableControl::_globalChildren;
  Assert(registry.size() > 0);
  _inscribableChildren.assign(registry.begin() + 1, registry.end());
  registry.clear();
  // The frame is fitted around the texts' points when it is drawn.
  if (_inscribableChildren.empty()) {
    ReportHoldsNone(xe, "text to frame among its children");
  }
} catch (...) {
  // A failure caught further up must not leave the registry open for the next tree.
  InscribableControl::_globalChildren.clear();
  throw;
}

void InscribableConsumer::GetPoints(std::vector<FPoint>& points) {
  points.clear();
  for (WeakObjectSmartPointer<InscribableControl>& control : _inscribableChildren) {
    control->CollectPoints(points);
  }
  Assert(points.size() > 0);
}
