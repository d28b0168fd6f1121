// An element as the reader found it: the white space in its tags and its empty-element form.
#pragma once

#include "core/XmlElement.h"
#include "core/XmlReadUnits.h"

class XmlElementRead : public XmlElement {
 public:
  explicit XmlElementRead(WeakObjectSmartPointer<XmlInText> in);
  // The cursor goes by reference through the productions: a counted pointer for every unit read
  // would cost more than the unit.
  explicit XmlElementRead(XmlInText& in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  bool _isEmpty = false;
  // White space before '>' or "/>" of the start tag and before '>' of the end tag; empty when none.
  XmlCompactString _startTagSpace;
  XmlCompactString _endTagSpace;

 private:
  void ReadAttributes(XmlInText& in);
  void ReadContent(XmlInText& in);
  void ReadEndTag(XmlInText& in);
};
