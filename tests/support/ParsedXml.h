// Test helpers: an element and a document parsed from a text or a sample data file, owned by the test.
#pragma once

#include <string>

#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"
#include "support/TempFolder.h"

namespace testsupport {

// A copy of the text's root element, owned by the caller and not marked read.
inline ObjectSmartPointer<XmlElement> ParseElement(const std::string& text) {
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  return ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot()));
}

// A document read from the text, owned by the caller.
inline ObjectSmartPointer<XmlDocumentRead> ParseDocument(const std::string& text) {
  return ObjectSmartPointer<XmlDocumentRead>(new XmlDocumentRead(text.data(), text.data() + text.size()));
}

// The root element of a file of the sample data, by its path under data/.
inline ObjectSmartPointer<XmlElement> SampleDataElement(const std::string& path) {
  return ParseElement(ReadWholeFile(std::string(QUENBOR_SOURCE_DIR) + "/data/" + path));
}

}  // namespace testsupport
