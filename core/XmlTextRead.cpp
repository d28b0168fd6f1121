// Reading element text and writing it back in its own spelling.
#include "core/XmlTextRead.h"

#include "core/XmlOutText.h"

XmlTextRead::XmlTextRead(WeakObjectSmartPointer<XmlInText> inWeak) {
  XmlInText* in = inWeak.operator->();
  XmlInTextPosition begin = in->GetPosition();
  std::string value = in->ReadCharData('<');
  while (in->GetCurrent() != '<') {
    if (in->GetCurrent() == '&') {
      value += XmlCharReferenceRead::Read(in);
      _hasReferences = true;
    } else if (!in->IsChar()) {
      Assert(false);
    } else {
      value += in->ReadCharData('<');
    }
  }
  Assert(in->GetPosition().Get() > begin.Get());
  if (_hasReferences) {
    _source = in->GetText(begin, in->GetPosition());
  }
  SetValue(std::move(value));
}

void XmlTextRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  out->PutString(_hasReferences ? _source : _value);
  _isVisited = true;
}
