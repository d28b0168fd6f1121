// An element as the reader found it: the white space in its tags and its empty-element form.
#pragma once

#include "core/XmlElement.h"
#include "core/XmlReadUnits.h"

class XmlElementRead : public XmlElement {
 public:
  explicit XmlElementRead(WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  bool _isEmpty = false;
  // White space before '>' or "/>" of the start tag and before '>' of the end tag; empty when none.
  std::string _startTagSpace;
  std::string _endTagSpace;

 private:
  void ReadAttributes(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak);
  void ReadContent(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak);
  void ReadEndTag(XmlInText* in);
};
