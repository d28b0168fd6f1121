// XML tests: elements and texts made in memory rather than read.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "core/XmlText.h"

namespace coretest {

using Element = ObjectSmartPointer<XmlElement>;

inline Element NewElement(const std::string& name) { return Element(new XmlElement(name)); }
inline ObjectSmartPointer<XmlNode> NewText(const std::string& value) {
  return ObjectSmartPointer<XmlNode>(new XmlText(value));
}

}  // namespace coretest
