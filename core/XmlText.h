// A text node of an XML element; white space only text counts as read from the start.
#pragma once

#include <string>

#include "core/XmlCompactString.h"
#include "core/XmlNode.h"

class XmlText : public XmlNode {
 public:
  explicit XmlText(const std::string& value);

  void ClearVisited() override;
  void Write(WeakObjectSmartPointer<XmlOutText> out) override;
  ObjectSmartPointer<XmlNode> Clone() override;
  bool IsSignificant() override;
  void WriteMarked(WeakObjectSmartPointer<XmlOutText> out) override;

  // Set once; decides whether the text is white space only (and then marks it).
  void SetValue(std::string value);
  std::string GetValue() const { return _value; }

  // The value escaped for element content.
  static void WriteEscaped(WeakObjectSmartPointer<XmlOutText> out, const XmlCompactString& value);

  // Compact: most texts of a data file are the short white space between tags.
  XmlCompactString _value;
  bool _isSpace = false;

 protected:
  // For the reader, which sets the value right after.
  XmlText() = default;
  // SetValue for a value that is still in the reader's input.
  void SetValue(const char* value, std::size_t length);
};
