// A text as the reader found it, keeping its character and entity references as written.
#pragma once

#include <vector>

#include "core/XmlReadUnits.h"
#include "core/XmlText.h"

class XmlTextRead : public XmlText {
 public:
  explicit XmlTextRead(WeakObjectSmartPointer<XmlInText> in);

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;

  std::vector<ObjectSmartPointer<XmlTextReadUnit>> _components;
};
