// White space runs as the reader keeps them.
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

XmlSpaceRead::XmlSpaceRead(WeakObjectSmartPointer<XmlInText> in) {
  Assert(in->IsSpace());
  _value = in->ReadSpace();
}

void XmlSpaceRead::Write(WeakObjectSmartPointer<XmlOutText> out) { out->PutString(_value); }
