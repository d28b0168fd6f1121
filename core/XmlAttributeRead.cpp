// Reading an attribute and writing it back in its own spelling.
#include "core/XmlAttributeRead.h"

#include "core/XmlOutText.h"

XmlAttributeRead::XmlAttributeRead(std::string space, WeakObjectSmartPointer<XmlInText> inWeak)
    : _space(std::move(space)) {
  XmlInText* in = inWeak.operator->();
  SetName(in->ReadName());
  _eq = XmlEqRead::Read(in);
  Assert(in->IsQuote());
  _quote = in->GetCurrent();
  in->Next();
  XmlInTextPosition begin = in->GetPosition();
  std::string value = in->ReadCharData(_quote);
  while (in->GetCurrent() != _quote) {
    char c = in->GetCurrent();
    if (c == '&') {
      value += XmlCharReferenceRead::Read(in);
      _hasReferences = true;
    } else if (c == '<' || !in->IsChar()) {
      Assert(false);
    } else {
      value += in->ReadCharData(_quote);
    }
  }
  if (_hasReferences) {
    _source = in->GetText(begin, in->GetPosition());
  }
  in->Next();
  SetValue(std::move(value));
}

void XmlAttributeRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  out->PutString(_space);
  out->PutString(_name);
  out->PutString(_eq);
  out->AppendFixed(_quote);
  out->PutString(_hasReferences ? _source : _value);
  out->AppendFixed(_quote);
  _isVisited = true;
}
