// Reading an attribute and writing it back in its own spelling.
#include "core/XmlAttributeRead.h"

#include "core/XmlOutText.h"

XmlAttributeRead::XmlAttributeRead(ObjectSmartPointer<XmlSpaceRead> space, WeakObjectSmartPointer<XmlInText> inWeak)
    : _space(space) {
  XmlInText* in = inWeak.operator->();
  SetName(in->ReadName());
  _eq = ObjectSmartPointer<XmlEqRead>(new XmlEqRead(inWeak));
  Assert(in->IsQuote());
  _quote = in->GetCurrent();
  in->Next();
  Assert(_components.size() == 0);
  std::string value;
  while (in->GetCurrent() != _quote) {
    char c = in->GetCurrent();
    ObjectSmartPointer<XmlTextReadUnit> unit;
    if (c == '&') {
      unit = ObjectSmartPointer<XmlTextReadUnit>(new XmlCharReferenceRead(inWeak));
    } else if (c == '<' || !in->IsChar()) {
      Assert(false);
    } else {
      unit = ObjectSmartPointer<XmlTextReadUnit>(new XmlCharDataRead(inWeak, _quote));
    }
    unit->AddValue(value);
    _components.push_back(unit);
  }
  in->Next();
  SetValue(value);
}

void XmlAttributeRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  _space->Write(out);
  out->PutString(_name);
  _eq->Write(out);
  out->AppendFixed(_quote);
  for (ObjectSmartPointer<XmlTextReadUnit>& unit : _components) {
    unit->Write(out);
  }
  out->AppendFixed(_quote);
  _isVisited = true;
}
