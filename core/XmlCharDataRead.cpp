// Runs of plain characters in attribute values and text.
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

XmlCharDataRead::XmlCharDataRead(WeakObjectSmartPointer<XmlInText> in, char stop) {
  _value = in->ReadCharData(stop);
  Assert(_value.length() > 0);
}

void XmlCharDataRead::Write(WeakObjectSmartPointer<XmlOutText> out) { out->PutString(_value); }
