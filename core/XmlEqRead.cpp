// The '=' of an attribute or declaration item, with the white space around it.
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

// Reads an equals sign and the white space on either side of it, leaving the cursor on the first
// character after them. Read returns the whole run as one string, while the constructor keeps each
// side as an object for Write.
std::string XmlEqRead::Read(XmlInText* in) {
  if (in->GetCurrent() == '=') {
    in->Next();
    if (!in->IsSpace()) {
      return "=";
    }
    return "=" + in->ReadSpace();
  }
  std::string before = in->ReadSpace();
  if (in->GetCurrent() != '=') {
    ReportError(in->Expected("\"=\""));
  }
  in->Next();
  return before + "=" + in->ReadSpace();
}

XmlEqRead::XmlEqRead(WeakObjectSmartPointer<XmlInText> in) {
  if (in->IsSpace()) {
    _spaceBefore = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(in));
  }
  if (in->GetCurrent() != '=') {
    ReportError(in->Expected("\"=\""));
  }
  in->Next();
  if (in->IsSpace()) {
    _spaceAfter = ObjectSmartPointer<XmlSpaceRead>(new XmlSpaceRead(in));
  }
}

void XmlEqRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  // Null when no white space stood on that side, so nothing is written for it.
  if (_spaceBefore != NULL) {
    _spaceBefore->Write(out);
  }
  out->AppendFixed('=');
  if (_spaceAfter != NULL) {
    _spaceAfter->Write(out);
  }
}
