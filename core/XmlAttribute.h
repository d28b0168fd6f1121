// One name and value pair of an XML element, linked into the element's attribute list.
#pragma once

#include <string>

#include "core/ReadingContext.h"
#include "core/XmlCompactString.h"
#include "core/XmlNode.h"

class XmlAttribute : public XmlVisitable {
 public:
  XmlAttribute(const std::string& name, const std::string& value);
  // Copies name, value and origin; marks the source, not the copy.
  explicit XmlAttribute(WeakObjectSmartPointer<XmlAttribute> source);
  ~XmlAttribute() noexcept(false) override;

  // A weak pointer to this attribute; a barrier answers null.
  virtual WeakObjectSmartPointer<XmlAttribute> GetSelfPointer();
  // Writes ' name="value"' with the value escaped, and marks the attribute.
  virtual void Write(WeakObjectSmartPointer<XmlOutText> out);
  // A marked attribute as Write; an unmarked one enclosed in "<<" and ">>", left unmarked.
  void WriteMarked(WeakObjectSmartPointer<XmlOutText> out);

  // Set once each; the name must be a valid XML name.
  void SetName(std::string name);
  void SetValue(std::string value);
  void SetValue(const char* value, std::size_t length);
  std::string GetName() const;
  std::string GetValue() const { return _value; }
  const XmlCompactString& NameUnmarked() const { return _name; }

  // The next attribute (null after the last), marked.
  WeakObjectSmartPointer<XmlAttribute> GetNextAttribute();
  WeakObjectSmartPointer<XmlAttribute> NextAttributeUnmarked() const;

  void InsertBefore(ObjectSmartPointer<XmlAttribute> newAttribute);
  // InsertBefore for an attribute made just now, as XmlNode::InsertNewBefore.
  void InsertNewBefore(ObjectSmartPointer<XmlAttribute>& newAttribute);
  ObjectSmartPointer<XmlAttribute> Remove();
  // Puts an attribute of the same name in this one's place.
  WeakObjectSmartPointer<XmlAttribute> Replace(ObjectSmartPointer<XmlAttribute> newAttribute);

  // The value in double quotes, escaped for an attribute.
  static void WriteQuotedValue(WeakObjectSmartPointer<XmlOutText> out, const XmlCompactString& value);

  // Compact, because the barriers at both ends of every list are attributes too and never use them.
  XmlCompactString _name;
  XmlCompactString _value;
  // The <changes> or <defineText> that filled the value in, where a fault in the value is told; NONE
  // for a value of the element's own. It sits in what would be padding before the links.
  KeptPlace _origin = KeptPlace::NONE;
  WeakObjectSmartPointer<XmlAttribute> _nextAttribute;
  ObjectSmartPointer<XmlAttribute> _prevAttribute;

 protected:
  // Nameless: for barriers and for the reader, which sets name and value right after.
  XmlAttribute() = default;
};
