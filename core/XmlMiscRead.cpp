// Reading the white space and comments around the root.
#include "core/XmlMisc.h"

// Splits the input around the root into white space and comment units: _components keeps both
// kinds in order for an exact write-back, while _nodes receives the comments alone for the base
// class.
XmlMiscRead::XmlMiscRead(WeakObjectSmartPointer<XmlInText> in) {
  Assert(_components.size() == 0);
  for (;;) {
    if (in->IsSpace()) {
      _components.push_back(ObjectSmartPointer<XmlMiscReadUnit>(new XmlSpaceRead(in)));
    } else if (in->GetCurrent() == '<' && in->GetNext() == '!') {
      ObjectSmartPointer<XmlComment> comment(new XmlComment(in));
      _components.push_back(comment);
      AddComment(comment);
    } else {
      break;
    }
  }
}

void XmlMiscRead::Write(WeakObjectSmartPointer<XmlOutText> out) {
  for (ObjectSmartPointer<XmlMiscReadUnit>& unit : _components) {
    unit->Write(out);
  }
}
