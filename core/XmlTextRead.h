// A text as the reader found it, keeping its character and entity references as written.
#pragma once

#include "core/XmlReadUnits.h"
#include "core/XmlText.h"

class XmlTextRead : public XmlText {
 public:
  explicit XmlTextRead(WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  bool _hasReferences = false;
  std::string _source;  // the text as written, kept only when it holds references
};
