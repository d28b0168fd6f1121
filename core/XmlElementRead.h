// An element as the reader found it: the white space in its tags and its empty-element form.
#pragma once

#include "core/XmlElement.h"
#include "core/XmlReadUnits.h"

class XmlElementRead : public XmlElement {
 public:
  explicit XmlElementRead(WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  bool _isEmpty = false;
  ObjectSmartPointer<XmlSpaceRead> _startTagSpace;
  ObjectSmartPointer<XmlSpaceRead> _endTagSpace;

 private:
  void ReadAttributes(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak);
  void ReadContent(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak);
  void ReadEndTag(XmlInText* in, WeakObjectSmartPointer<XmlInText> inWeak);
};
