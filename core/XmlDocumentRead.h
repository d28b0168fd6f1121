// A document read from a named file (falling back to its ".bak" copy) or from text in memory.
#pragma once

#include <functional>
#include <string>

#include "core/XmlDocument.h"
#include "core/XmlInText.h"

class XmlDocumentRead : public XmlDocument {
 public:
  // What a caller builds from a document's root; a failure in it counts as a failure of the file.
  typedef std::function<void(WeakObjectSmartPointer<XmlElement> root)> Loader;

  // Reads the file; when it is missing or its text does not read, reads fileName + ".bak" and lets
  // that copy take the file's place. A file that is there but cannot be opened or read (no regular
  // file, no permission, too large) is no damaged text: its own report, naming it and the cause,
  // goes to the caller, and neither file is touched. Fails with one report naming both causes when
  // neither reads.
  explicit XmlDocumentRead(const std::string& fileName);
  // The same, where a file counts as read only when load has also built from its root without a
  // failure; load runs again on the backup's root (so it must start from nothing each time).
  XmlDocumentRead(const std::string& fileName, const Loader& load);
  // The same as the first, for a file of a kind with a limit (and its ".bak" copy alike); the limit
  // must outlive the reading.
  XmlDocumentRead(const std::string& fileName, const XmlFileLimit& limit);
  // Parses a copy of the text between the two pointers; a failure is the reader's own report.
  XmlDocumentRead(const char* begin, const char* end);
  ~XmlDocumentRead() noexcept(false) override = default;

  // The whole document production from the cursor; each part is stored as soon as it is complete.
  void Read(WeakObjectSmartPointer<XmlInText> in);
  // One attempt on one file; a parse failure is reported with the line and the file name.
  void ReadFile(const std::string& fileName);

 private:
  // The body of the constructors that read a file: the file, or its ".bak" copy in its place.
  void ReadWithRecovery(const std::string& fileName, const Loader& load);
  // The cursor over the file, with the limit when there is one.
  ObjectSmartPointer<XmlInText> OpenText(const std::string& fileName) const;
  // ReadFile's parse of a cursor already made: a failure is reported with the line and the file name.
  void ReadText(WeakObjectSmartPointer<XmlInText> in);
  // One attempt, inside a catch scope of its own: the text of the cursor when one was made, or else
  // of the file, then load. False with the complete failure message when it fails.
  bool TryRead(const std::string& fileName, WeakObjectSmartPointer<XmlInText> in, const Loader& load,
               std::string& failure);
  // Releases what a failed attempt left behind without demanding that it was read.
  void Discard();

  // The limit of the file's kind; null for none.
  const XmlFileLimit* _limit = nullptr;
};
