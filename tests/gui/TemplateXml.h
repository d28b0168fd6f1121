// Template tests' XML: parsing a text into a hard element, and a one-line form of a tree to compare.
#pragma once

#include <string>

#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"
#include "core/XmlText.h"

namespace templatetest {

// A copy of the text's root element, owned by the caller and not marked read.
inline ObjectSmartPointer<XmlElement> Parse(const std::string& text) {
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  return ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot()));
}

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
