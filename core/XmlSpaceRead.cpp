// White space runs as the reader keeps them.
#include "core/XmlOutText.h"
#include "core/XmlReadUnits.h"

// Takes one run of white space from the input, copied by Read or merely passed by Skip, and
// reports an error if none starts here.
std::string XmlSpaceRead::Read(XmlInText* in) {
  if (!in->IsSpace()) {
    ReportError(in->Expected("white space"));
  }
  return in->ReadSpace();
}

void XmlSpaceRead::Skip(XmlInText* in) {
  if (!in->IsSpace()) {
    ReportError(in->Expected("white space"));
  }
  in->SkipSpace();
}

XmlSpaceRead::XmlSpaceRead(WeakObjectSmartPointer<XmlInText> in) : _value(Read(in.operator->())) {}

void XmlSpaceRead::Write(WeakObjectSmartPointer<XmlOutText> out) { out->PutString(_value); }
