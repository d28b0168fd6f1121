// The XML writer's indentation, checks and single final write.
#include "core/XmlOutText.h"

#include "core/FileWrapper.h"

// Gathers output in _text and hands it to the file in one write when the writer is destroyed.
// PutChar breaks the line between '>' and '<', indenting by the level that IncreaseTab and
// DecreaseTab keep. Those calls and the comment calls must be balanced by the end, since the
// destructor asserts it.
XmlOutText::XmlOutText() = default;

XmlOutText::XmlOutText(const std::string& fileName) : _file(new FileWrapper(fileName, "w")) {}

XmlOutText::XmlOutText(ObjectSmartPointer<FileWrapper> file) : _file(file) {}

void XmlOutText::BreakLine() {
  _text.push_back('\n');
  _text.append(static_cast<std::size_t>(_tabNumber), '\t');
}

void XmlOutText::PutCharReference(unsigned char c) {
  static const char HEX[] = "0123456789ABCDEF";
  PutChar('&');
  PutChar('#');
  PutChar('x');
  // The high half comes first: byte 31 gives 1 and 15, written as "&#x1F;".
  PutChar(HEX[c >> 4]);
  PutChar(HEX[c & 15]);
  PutChar(';');
}

void XmlOutText::PutEscaped(char c) {
  if (c == '<') {
    PutString("&lt;");
  } else if (c == '>') {
    PutString("&gt;");
  } else if (c == '&') {
    PutString("&amp;");
  } else {
    PutChar(c);
  }
}

void XmlOutText::BeginComment() {
  Assert(!_isInComment);
  _isInComment = true;
}

void XmlOutText::EndComment() {
  Assert(_isInComment);
  _isInComment = false;
}

void XmlOutText::IncreaseTab() {
  Assert(_tabNumber >= 0);
  ++_tabNumber;
  Assert(_tabNumber > 0);
}

void XmlOutText::DecreaseTab() {
  Assert(_tabNumber > 0);
  --_tabNumber;
  Assert(_tabNumber >= 0);
}

void XmlOutText::SetDeclaration() {
  Assert(_declaration.empty());
  _declaration = _text;
  Assert(!_declaration.empty());
}

XmlOutText::~XmlOutText() noexcept(false) {
  Assert(_tabNumber == 0);
  Assert(!_isInComment);
  if (_file != NULL) {
    // An empty text makes no write call, though the file is released all the same.
    if (!_text.empty()) {
      _file->Write(_text);
    }
    _file = ObjectSmartPointer<FileWrapper>();
  }
}
