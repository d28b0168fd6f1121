// ControlFactory: builds a control from an XML element by the element's name.
#pragma once

#include <string>

#include "gui/Control.h"

namespace ControlFactory {

// Builds one class from (parent, element); the constructor reads everything the class uses.
using ControlConstructor = ObjectSmartPointer<Control> (*)(WeakObjectSmartPointer<Control> parent,
                                                           WeakObjectSmartPointer<XmlElement> xe);

// The game clock stands still while the control and everything below it are built. A name that
// no table knows fails "false".
ObjectSmartPointer<Control> CreateControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe);

// Enters a class into the name table; a name is entered once.
void RegisterControl(const std::string& name, ControlConstructor constructor);
// Takes a name out again (tests that register their own classes).
void UnregisterControl(const std::string& name);

// The constructor for a class built with new from (parent, element).
template <class T>
ObjectSmartPointer<Control> Construct(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe) {
  return ObjectSmartPointer<Control>(new T(parent, xe));
}

}  // namespace ControlFactory
