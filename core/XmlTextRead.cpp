// Reading element text and writing it back in its own spelling.
#include "core/XmlTextRead.h"

#include "core/XmlOutText.h"

XmlTextRead::XmlTextRead(WeakObjectSmartPointer<XmlInText> inWeak) {
  XmlInText* in = inWeak.operator->();
  std::string value;
  while (in->GetCurrent() != '<') {
    ObjectSmartPointer<XmlTextReadUnit> unit;
    if (in->GetCurrent() == '&') {
      unit = ObjectSmartPointer<XmlTextReadUnit>(new XmlCharReferenceRead(inWeak));
    } else if (!in->IsChar()) {
      Assert(false);
    } else {
      unit = ObjectSmartPointer<XmlTextReadUnit>(new XmlCharDataRead(inWeak, '<'));
    }
    unit->AddValue(value);
    _components.push_back(unit);
  }
  Assert(_components.size() > 0);
  SetValue(value);
}

void XmlTextRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  for (ObjectSmartPointer<XmlTextReadUnit>& unit : _components) {
    unit->Write(out);
  }
  _isVisited = true;
}
