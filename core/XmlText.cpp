// Text nodes: white space detection, copies and the escaped written form.
#include "core/XmlText.h"

#include "core/XmlOutText.h"

// Stores a text once and decides from its characters whether it is only white space. Such a text
// is marked at once and keeps the mark through ClearVisited, so layout between tags does not count
// as unread data. Other texts get their mark when they are cloned, written or walked to.
XmlText::XmlText(const std::string& value) { SetValue(value); }

void XmlText::SetValue(std::string value) { SetValue(value.data(), value.size()); }

void XmlText::SetValue(const char* value, std::size_t length) {
  Assert(_value.length() == 0);
  _value = XmlCompactString(value, length);
  // Starts true, so an empty text counts as white space too.
  _isSpace = true;
  for (std::size_t i = 0; i < length; ++i) {
    if (value[i] != '\t' && value[i] != '\n' && value[i] != ' ') {
      _isSpace = false;
      break;
    }
  }
  if (_isSpace) {
    _isVisited = true;
  }
}

void XmlText::ClearVisited() {
  if (!_isSpace) {
    _isVisited = false;
  }
}

bool XmlText::IsSignificant() { return !_isSpace; }

ObjectSmartPointer<XmlNode> XmlText::Clone() {
  _isVisited = true;
  return ObjectSmartPointer<XmlNode>(new XmlText(_value.str()));
}

void XmlText::WriteEscaped(WeakObjectSmartPointer<XmlOutText> out, const XmlCompactString& value) {
  XmlOutText* text = out.operator->();
  for (char c : value) {
    // Where char is signed, bytes from 128 up would be negative and pass for control characters
    // without this cast.
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 && c != '\t' && c != '\n') {
      text->PutCharReference(b);
    } else {
      text->PutEscaped(c);
    }
  }
}

void XmlText::Write(WeakObjectSmartPointer<XmlOutText> out) {
  WriteEscaped(out, _value);
  _isVisited = true;
}

void XmlText::WriteMarked(WeakObjectSmartPointer<XmlOutText> out) {
  if (_isVisited) {
    Write(out);
    return;
  }
  out->PutString(" <<");
  Write(out);
  out->PutString(">> ");
}
