// A document read from a named file (falling back to its ".bak" copy) or from text in memory.
#pragma once

#include <string>

#include "core/XmlDocument.h"
#include "core/XmlInText.h"

class XmlDocumentRead : public XmlDocument {
 public:
  // Reads the file; when it fails, reads fileName + ".bak" and lets that copy take the file's place.
  // Fails with one report naming both causes when neither reads.
  explicit XmlDocumentRead(const std::string& fileName);
  // Parses a copy of the text between the two pointers; a failure is the reader's own report.
  XmlDocumentRead(const char* begin, const char* end);
  ~XmlDocumentRead() noexcept(false) override = default;

  // The whole document production from the cursor; each part is stored as soon as it is complete.
  void Read(WeakObjectSmartPointer<XmlInText> in);
  // One attempt on one file; a parse failure is reported with the line and the file name.
  void ReadFile(const std::string& fileName);

 private:
  // Releases what a failed attempt left behind without demanding that it was read.
  void Discard();
};
