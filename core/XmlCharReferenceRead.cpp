// Character and entity references: the byte they stand for and their spelling.
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

int XmlCharReferenceRead::ReadNumber(XmlInText* in, bool isHex) {
  int value = isHex ? in->GetHexValue() : in->GetDecValue();
  in->Next();
  while (isHex ? in->IsHex() : in->IsDec()) {
    value = value * (isHex ? 16 : 10) + (isHex ? in->GetHexValue() : in->GetDecValue());
    Assert(0 <= value && value <= 255);
    in->Next();
  }
  return value;
}

XmlCharReferenceRead::XmlCharReferenceRead(WeakObjectSmartPointer<XmlInText> inWeak) {
  XmlInText* in = inWeak.operator->();
  XmlInTextPosition begin = in->GetPosition();
  in->Expect('&');
  int value = 0;
  if (in->GetCurrent() == '#' && in->GetNext() == 'x') {
    in->Next();
    in->Next();
    Assert(in->IsHex());
    value = ReadNumber(in, true);
  } else if (in->GetCurrent() == '#') {
    in->Next();
    Assert(in->IsDec());
    value = ReadNumber(in, false);
  } else {
    std::string name = in->ReadName();
    if (name == "lt") {
      value = '<';
    } else if (name == "gt") {
      value = '>';
    } else if (name == "amp") {
      value = '&';
    } else if (name == "quot") {
      value = '"';
    } else if (name == "apos") {
      value = '\'';
    } else {
      Assert(false);
    }
  }
  in->Expect(';');
  _char = static_cast<char>(value);
  _text = in->GetText(begin, in->GetPosition());
}

void XmlCharReferenceRead::Write(WeakObjectSmartPointer<XmlOutText> out) { out->PutString(_text); }
