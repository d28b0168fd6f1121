// The checks of control data that several controls share and that no number's rule can say.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// Reports, at xe's place, that its attribute name repeats what an element of its kind before it gave:
// it must be `a <what> that no <element> before it has`. isNew: whether no sibling before xe gave it.
// file and line: the check's.
void CheckNewAmongSiblings(WeakObjectSmartPointer<XmlElement> xe, const std::string& name, bool isNew,
                           const std::string& what, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE());
