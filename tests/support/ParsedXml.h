// Test helper: an element parsed from a text, owned by the test.
#pragma once

#include <string>

#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"

namespace testsupport {

// A copy of the text's root element, owned by the caller and not marked read.
inline ObjectSmartPointer<XmlElement> ParseElement(const std::string& text) {
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  return ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot()));
}

}  // namespace testsupport
