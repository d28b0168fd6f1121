// An XML comment: a child node, and a unit of the parts before and after the root.
#pragma once

#include <string>

#include "core/XmlNode.h"
#include "core/XmlReadUnits.h"

class XmlComment : public XmlNode, public XmlMiscReadUnit {
 public:
  // Reads "<!--", the text, "-->".
  explicit XmlComment(WeakObjectSmartPointer<XmlInText> in);
  explicit XmlComment(XmlInText& in);
  explicit XmlComment(WeakObjectSmartPointer<XmlComment> source);

  // A comment is always read: clearing does nothing.
  void ClearVisited() override;
  // Serves both bases.
  void Write(WeakObjectSmartPointer<XmlOutText> out) override;
  ObjectSmartPointer<XmlNode> Clone() override;

  std::string GetValue() const { return _value; }

  std::string _value;
};
