// The comments before or after a document's root, and the reader's form that keeps the white space too.
#pragma once

#include <vector>

#include "core/XmlComment.h"

class XmlMisc : public virtual Interface {
 public:
  XmlMisc() = default;
  // Shares the comment objects of the source.
  explicit XmlMisc(WeakObjectSmartPointer<XmlMisc> source);

  virtual void Write(WeakObjectSmartPointer<XmlOutText> out);
  void AddComment(ObjectSmartPointer<XmlComment> comment);

  std::vector<ObjectSmartPointer<XmlNode>> _nodes;
};

class XmlMiscRead : public XmlMisc {
 public:
  // Reads white space runs and comments until anything else.
  explicit XmlMiscRead(WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  std::vector<ObjectSmartPointer<XmlMiscReadUnit>> _components;
};
