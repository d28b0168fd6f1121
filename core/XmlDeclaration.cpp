// The plain declaration: presence, encoding name and its written form.
#include "core/XmlDeclaration.h"

#include "core/XmlOutText.h"

// Keeps whether a declaration exists and its encoding name, and writes them in one fixed spelling;
// SetPresent has to come before SetEncoding, which asserts it.
XmlDeclaration::XmlDeclaration(WeakObjectSmartPointer<XmlDeclaration> source)
    : _doesDeclarationPresent(source->_doesDeclarationPresent), _encodingName(source->_encodingName) {}

void XmlDeclaration::SetPresent() {
  Assert(!_doesDeclarationPresent);
  _doesDeclarationPresent = true;
}

void XmlDeclaration::SetEncoding(const std::string& name) {
  Assert(_doesDeclarationPresent);
  Assert(_encodingName.empty());
  _encodingName = name;
}

void XmlDeclaration::Write(WeakObjectSmartPointer<XmlOutText> out) {
  if (!_doesDeclarationPresent) {
    return;
  }
  out->PutString("<?xml");
  out->PutString(" version=\"1.0\"");
  // An empty name means that no encoding was given, so the whole part, leading space included, is
  // left out.
  if (!_encodingName.empty()) {
    out->PutString(" encoding=\"");
    out->PutString(_encodingName);
    out->PutString("\"");
  }
  out->PutString("?>");
  out->SetDeclaration();
}
