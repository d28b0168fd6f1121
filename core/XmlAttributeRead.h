// An attribute as the reader found it: the white space before it, its '=', quote and references.
#pragma once

#include "core/XmlAttribute.h"
#include "core/XmlReadUnits.h"

class XmlAttributeRead : public XmlAttribute {
 public:
  // space: the white space that preceded the attribute inside the tag.
  XmlAttributeRead(std::string space, WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  // The spelling is kept as text rather than as one object per piece: the reader makes hundreds
  // of thousands of attributes per data file, and only writing them back needs the pieces.
  std::string _space;
  std::string _eq;  // '=' with the white space around it
  char _quote = 0;
  bool _hasReferences = false;
  std::string _source;  // the value as written, kept only when it holds references
};
