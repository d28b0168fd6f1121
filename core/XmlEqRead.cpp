// The '=' of an attribute or declaration item, with the white space around it.
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

XmlEqRead::XmlEqRead(WeakObjectSmartPointer<XmlInText> in) {
  if (in->IsSpace()) {
    _spaceBefore = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(in));
  }
  Assert(in->GetCurrent() == '=');
  in->Next();
  if (in->IsSpace()) {
    _spaceAfter = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(in));
  }
}

void XmlEqRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  if (_spaceBefore != NULL) {
    _spaceBefore->Write(out);
  }
  out->AppendFixed('=');
  if (_spaceAfter != NULL) {
    _spaceAfter->Write(out);
  }
}
