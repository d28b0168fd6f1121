// A text as the reader found it, keeping its character and entity references as written.
#pragma once

#include <string>

#include "core/XmlReadUnits.h"
#include "core/XmlText.h"

class XmlTextRead : public XmlText {
 public:
  explicit XmlTextRead(WeakObjectSmartPointer<XmlInText> in);
  explicit XmlTextRead(XmlInText& in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  // The text as written, kept only when it holds references (otherwise it is the value itself).
  XmlCompactString _source;
};
