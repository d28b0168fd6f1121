// Character and entity references: the byte they stand for and their spelling.
#include "core/DataChecks.h"
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

// The caller has made sure that the current character is a digit; begin is the place of the '&'
// and serves the message only. Hexadecimal 41 gives 4, then 4 * 16 + 1 = 65.
int XmlCharReferenceRead::ReadNumber(XmlInText* in, bool isHex, XmlInTextPosition begin) {
  int value = isHex ? in->GetHexValue() : in->GetDecValue();
  in->Next();
  while (isHex ? in->IsHex() : in->IsDec()) {
    value = value * (isHex ? 16 : 10) + (isHex ? in->GetHexValue() : in->GetDecValue());
    // Tested after each further digit, so the value entering the multiplication is at most 255 and
    // cannot overflow, however many digits follow: decimal 300 goes 3, 30, 300 and is reported.
    if (value > 255) {
      // The digit that went over the limit is not passed yet, so it is added to the quoted text
      // separately.
      ReportError("The character reference \"" + in->GetText(begin, in->GetPosition()) + in->GetCurrent() +
                  "\" is above 255: a reference stands for one byte");
      return 0;
    }
    in->Next();
  }
  return value;
}

XmlCharReferenceRead::XmlCharReferenceRead(WeakObjectSmartPointer<XmlInText> inWeak) {
  XmlInText* in = inWeak.operator->();
  XmlInTextPosition begin = in->GetPosition();
  _char = Read(in);
  _text = in->GetText(begin, in->GetPosition());
}

char XmlCharReferenceRead::Read(XmlInText* in) {
  const XmlInTextPosition begin = in->GetPosition();
  in->Expect('&');
  int value = 0;
  // The x is tested first, since the '#' branch below takes decimal digits only; a capital X ends
  // there as an error.
  if (in->GetCurrent() == '#' && in->GetNext() == 'x') {
    in->Next();
    in->Next();
    if (!in->IsHex()) {
      ReportError(in->Expected("a hexadecimal digit after \"&#x\""));
      return 0;
    }
    value = ReadNumber(in, true, begin);
  } else if (in->GetCurrent() == '#') {
    in->Next();
    if (!in->IsDec()) {
      ReportError(in->Expected("a decimal digit or \"x\" after \"&#\""));
      return 0;
    }
    value = ReadNumber(in, false, begin);
  } else {
    static constexpr DataWord<char> ENTITY_WORDS[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    value = ChooseWord("entity", in->ReadName(), ENTITY_WORDS);
  }
  in->Expect(';');
  return static_cast<char>(value);
}

void XmlCharReferenceRead::Write(WeakObjectSmartPointer<XmlOutText> out) { out->PutString(_text); }
