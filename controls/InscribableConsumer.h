// InscribableConsumer: a container that collects the inscribable controls built anywhere below it.
#pragma once

#include <vector>

#include "core/FPoint.h"
#include "gui/FixedChildrenListControl.h"
#include "gui/InscribableControl.h"

// While the children are built, InscribableControl::_globalChildren holds a null marker and then every
// inscribable control made meanwhile, at any depth; the consumer takes them over and leaves the
// registry empty again, also when the building fails. Consumers therefore cannot nest.
class InscribableConsumer : public FixedChildrenListControl {
 public:
  InscribableConsumer(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

  // Replaces points by the corner points of every collected control, in order of construction; fails
  // when nothing was reported.
  void GetPoints(std::vector<FPoint>& points);

  size_t GetInscribableCount() const { return _inscribableChildren.size(); }

 protected:
  std::vector<WeakObjectSmartPointer<InscribableControl>> _inscribableChildren;

 private:
  // Checks that no other consumer is being built around xe and opens the registry; gives parent back.
  static WeakObjectSmartPointer<Control> OpenRegistry(WeakObjectSmartPointer<Control> parent,
                                                      WeakObjectSmartPointer<XmlElement> xe);
};
