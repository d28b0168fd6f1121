// An attribute as the reader found it: the white space before it, its '=', quote and references.
#pragma once

#include <memory>
#include <string>

#include "core/XmlAttribute.h"
#include "core/XmlReadUnits.h"

class XmlAttributeRead : public XmlAttribute {
 public:
  // space: the white space that preceded the attribute inside the tag.
  XmlAttributeRead(std::string space, WeakObjectSmartPointer<XmlInText> in);
  XmlAttributeRead(const char* space, std::size_t spaceLength, XmlInText& in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  // Everything of the source spelling that differs from the usual ' name="value"' with a plain
  // value. Data files nearly always use the usual form, so only an unusual attribute pays for it.
  struct Spelling : public Poolable {
    XmlCompactString space;
    XmlCompactString eq;  // '=' with the white space around it
    XmlCompactString source;  // the value as written, kept only when it holds references
    char quote = '"';
    bool hasReferences = false;
  };
  std::unique_ptr<Spelling> _spelling;  // null for the usual spelling
};
