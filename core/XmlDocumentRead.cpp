// Reading documents from memory and from files, with the recovery from a file's ".bak" copy.
#include "core/XmlDocumentRead.h"

#include "core/XmlElementRead.h"

XmlDocumentRead::XmlDocumentRead(const char* begin, const char* end) {
  ObjectSmartPointer<XmlInText> in(new XmlInText(begin, end));
  Read(in);
}

void XmlDocumentRead::Read(WeakObjectSmartPointer<XmlInText> in) {
  _xmlDeclaration = ObjectSmartPointer<XmlDeclaration>(new XmlDeclarationRead(in));
  _miscBefore = ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in));
  _root = ObjectSmartPointer<XmlElement>(new XmlElementRead(in));
  _miscAfter = ObjectSmartPointer<XmlMisc>(new XmlMiscRead(in));
  Assert(in->GetCurrent() == in->END);
}

void XmlDocumentRead::Discard() {
  if (_root != NULL) {
    _root->MarkAllVisited();
  }
  _miscAfter = ObjectSmartPointer<XmlMisc>();
  _root = ObjectSmartPointer<XmlElement>();
  _miscBefore = ObjectSmartPointer<XmlMisc>();
  _xmlDeclaration = ObjectSmartPointer<XmlDeclaration>();
}
