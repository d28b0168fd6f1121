// Template tests' XML: a one-line form of a tree to compare.
#pragma once

#include <string>

#include "core/XmlElement.h"
#include "core/XmlText.h"
#include "support/ParsedXml.h"

namespace templatetest {

using testsupport::ParseElement;

// Names, attributes in order and texts, without marking anything; every element is closed.
inline std::string Show(WeakObjectSmartPointer<XmlElement> xe) {
  std::string text = "<" + xe->NameUnmarked().str();
  for (WeakObjectSmartPointer<XmlAttribute> a = xe->FirstAttributeUnmarked(); a != NULL; a = a->NextAttributeUnmarked()) {
    text += " " + a->NameUnmarked().str() + "=\"" + a->GetValue() + "\"";
  }
  text += ">";
  for (WeakObjectSmartPointer<XmlNode> n = xe->FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      text += Show(WeakObjectSmartPointer<XmlElement>(child));
    } else if (::XmlText* node = dynamic_cast<::XmlText*>(n._object)) {
      text += node->GetValue();
    }
  }
  return text + "</" + xe->NameUnmarked().str() + ">";
}

}  // namespace templatetest
