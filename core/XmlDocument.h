// An XML document: declaration, comments before the root, the root element, comments after it.
#pragma once

#include <string>

#include "core/XmlDeclaration.h"
#include "core/XmlElement.h"
#include "core/XmlMisc.h"

class XmlDocument : public virtual Interface {
 public:
  // A document without declaration and comments around the given root.
  explicit XmlDocument(ObjectSmartPointer<XmlElement> root);
  // Copies the declaration and the comment lists (sharing their comments) and deep-copies the root.
  explicit XmlDocument(ObjectSmartPointer<XmlDocument> source);

  WeakObjectSmartPointer<XmlElement> GetRoot() const { return WeakObjectSmartPointer<XmlElement>(_root); }

  void Write(WeakObjectSmartPointer<XmlOutText> out);
  // Writes the document to fileName so that a failure at any step leaves the previous text
  // readable, either as the file or as its ".bak" copy. The new text is written to a temporary of
  // its own (FileWrapper::TemporaryFor), never through a name found in the folder. Returns why the
  // ".bak" copy could not be made (for instance "Is a directory"); empty when it was made or there
  // was no file to keep. The save goes on without it.
  std::string Save(const std::string& fileName);

  ObjectSmartPointer<XmlDeclaration> _xmlDeclaration;
  ObjectSmartPointer<XmlMisc> _miscBefore;
  ObjectSmartPointer<XmlElement> _root;
  ObjectSmartPointer<XmlMisc> _miscAfter;

 protected:
  // Empty: the reader fills the four parts.
  XmlDocument() = default;
};

// The text of a document or of an element alone, as the writer makes it (marks what it writes).
std::string XmlToString(WeakObjectSmartPointer<XmlDocument> document);
std::string XmlNodeToString(WeakObjectSmartPointer<XmlNode> node);
