// InscribableControl: registration with the consumer being built.
#include "gui/InscribableControl.h"

std::vector<WeakObjectSmartPointer<InscribableControl>> InscribableControl::_globalChildren;

InscribableControl::InscribableControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : Control(parent, xe) {
  // The consumer's null first entry makes this true even for the first child.
  if (!_globalChildren.empty()) {
    // CollectPoints is still pure here, so calls to it must wait for the derived constructor.
    _globalChildren.push_back(WeakObjectSmartPointer<InscribableControl>(this));
  }
}
