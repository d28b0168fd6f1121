// An attribute as the reader found it: the white space before it, its '=', quote and references.
#pragma once

#include <vector>

#include "core/XmlAttribute.h"
#include "core/XmlReadUnits.h"

class XmlAttributeRead : public XmlAttribute {
 public:
  XmlAttributeRead(ObjectSmartPointer<XmlSpaceRead> space, WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  ObjectSmartPointer<XmlSpaceRead> _space;
  ObjectSmartPointer<XmlEqRead> _eq;
  char _quote = 0;
  std::vector<ObjectSmartPointer<XmlTextReadUnit>> _components;
};
