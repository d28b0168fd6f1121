// An XML element: a name, an attribute list and a child list, each between two barrier entries.
#pragma once

#include <string>

#include "core/XmlAttribute.h"
#include "core/XmlNode.h"

struct Color;
struct Point;

class XmlElement : public XmlNode {
 public:
  // The sentinels at both ends of the two lists; they answer null when a walk asks for them.
  class XmlAttributeBarrier : public XmlAttribute {
   public:
    XmlAttributeBarrier() { _isVisited = true; }
    WeakObjectSmartPointer<XmlAttribute> GetSelfPointer() override;
  };
  class XmlNodeBarrier : public XmlNode {
   public:
    XmlNodeBarrier() { _isVisited = true; }
    WeakObjectSmartPointer<XmlNode> GetSelfPointer() override;
    void Write(WeakObjectSmartPointer<XmlOutText> out) override;
    ObjectSmartPointer<XmlNode> Clone() override;
  };

  explicit XmlElement(const std::string& name);
  // A deep copy; the whole source subtree is marked, white space only texts are left out.
  explicit XmlElement(WeakObjectSmartPointer<XmlElement> source);
  ~XmlElement() noexcept(false) override = default;

  void Write(WeakObjectSmartPointer<XmlOutText> out) override;
  ObjectSmartPointer<XmlNode> Clone() override;
  void ClearAllVisited() override;
  void MarkAllVisited() override;
  bool IsAllVisited() override;
  void WriteMarked(WeakObjectSmartPointer<XmlOutText> out) override;

  void SetName(std::string name);
  // The name; marks the element.
  std::string GetName();
  const XmlCompactString& NameUnmarked() const { return _name; }

  // The attribute of exactly that name, marked, or null.
  WeakObjectSmartPointer<XmlAttribute> GetAttribute(const std::string& name);
  // Marks nothing.
  bool HasAttribute(const std::string& name) const;
  // The same test for a name the reader has just read.
  bool HasAttributeNamed(const XmlCompactString& name) const;
  WeakObjectSmartPointer<XmlAttribute> GetFirstAttribute();
  // Appends; the name must be new in this element.
  void AddAttribute(ObjectSmartPointer<XmlAttribute> newAttribute);

  // Children of any kind: the first is marked, the last is not.
  WeakObjectSmartPointer<XmlNode> GetFirstChildNode();
  WeakObjectSmartPointer<XmlNode> GetLastChildNode();
  // Child and sibling elements (optionally of one name); only the element returned is marked.
  WeakObjectSmartPointer<XmlElement> GetFirstChildElement();
  WeakObjectSmartPointer<XmlElement> GetFirstChildElement(const std::string& name);
  // The same for a child that the data must hold; a missing one is a data error, as a missing
  // required attribute is, naming this element, the child and this element's place.
  WeakObjectSmartPointer<XmlElement> GetRequiredChild(const std::string& name);
  WeakObjectSmartPointer<XmlElement> GetNextElement();
  WeakObjectSmartPointer<XmlElement> GetNextElement(const std::string& name);
  WeakObjectSmartPointer<XmlElement> GetPrevElement();
  WeakObjectSmartPointer<XmlElement> GetLastChildElement();
  void AddChildNode(ObjectSmartPointer<XmlNode> node);
  void AddFirstChildNode(ObjectSmartPointer<XmlNode> node);

  // Where the reader found the start tag: a name of ReadingContext::InternFileName, null for an
  // element made in memory, and the line. A copy keeps its source's place.
  const char* SourceFile() const { return _sourceFile; }
  int SourceLine() const { return _sourceLine; }

  // Reports every unread part: fails with the caption "Error", naming the file, the line and the first
  // unread part, after writing the element with every unread part marked to "not-visited-marked.xml"
  // in the data folder (a copy that cannot be written is said in the report instead).
  void CheckAllVisited();

  // Typed attribute accessors: a getter marks what it reads; a missing required attribute is a data
  // error ("Required attribute "x" of <position> not found") under this element's place, and so is a
  // value out of form (the value codec's report).
  std::string GetStringAttribute(const std::string& name);
  int GetIntAttribute(const std::string& name);
  float GetFloatAttribute(const std::string& name);
  bool GetBoolAttribute(const std::string& name);
  std::string GetStringAttributeOrDef(const std::string& name, const std::string& defaultValue);
  int GetIntAttributeOrDef(const std::string& name, int defaultValue);
  float GetFloatAttributeOrDef(const std::string& name, float defaultValue);
  bool GetBoolAttributeOrDef(const std::string& name, bool defaultValue);
  // The point of the integer attributes "x" and "y", each within INT_FLOAT_RANGE (a data error beyond).
  Point GetPoint();
  // The value of the only child, which must be a text; anything else is a data error.
  std::string GetText();
  // Adds the attribute, or replaces it in its place.
  void SetStringAttribute(const std::string& name, const std::string& value);
  void SetIntAttribute(const std::string& name, int value);
  void SetFloatAttribute(const std::string& name, float value);
  void SetBoolAttribute(const std::string& name, bool value);
  // Replaces an existing attribute by a new one of that value; a missing one is a data error, as it
  // is for the removal.
  WeakObjectSmartPointer<XmlAttribute> ChangeAttribute(const std::string& name, const std::string& value);
  ObjectSmartPointer<XmlAttribute> RemoveAttribute(const std::string& name);

  // The colour text of a required attribute ("#RRGGBB" or "#RRGGBBAA").
  Color GetColorAttribute(const std::string& name);

  // Walks without marks, for the element's own operations and the reader.
  WeakObjectSmartPointer<XmlAttribute> FirstAttributeUnmarked() const;
  WeakObjectSmartPointer<XmlNode> FirstChildUnmarked() const;
  WeakObjectSmartPointer<XmlNode> LastChildUnmarked() const;
  bool HasChildNodes() const { return _firstNodeBarrier->_nextNode._object != _lastNodeBarrier._object; }
  // Appends an attribute made just now whose name the caller has already checked to be new; the
  // list takes over the caller's link (see XmlNode::InsertNewBefore).
  void AppendCheckedAttribute(ObjectSmartPointer<XmlAttribute>& newAttribute);
  // Appends a child made just now.
  void AppendNewChildNode(ObjectSmartPointer<XmlNode> node);

  XmlCompactString _name;
  // Made with the element; CreateLists joins each pair.
  ObjectSmartPointer<XmlAttribute> _firstAttributeBarrier{new XmlAttributeBarrier};
  ObjectSmartPointer<XmlAttribute> _lastAttributeBarrier{new XmlAttributeBarrier};
  ObjectSmartPointer<XmlNode> _firstNodeBarrier{new XmlNodeBarrier};
  ObjectSmartPointer<XmlNode> _lastNodeBarrier{new XmlNodeBarrier};

 protected:
  // For the reader, which sets the name right after.
  XmlElement();
  // The start tag's "<", name and attributes, as the plain writer and the unread report share them.
  void WriteStartTag(WeakObjectSmartPointer<XmlOutText> out, bool marked);

  const char* _sourceFile = nullptr;
  int _sourceLine = 0;

 private:
  void CreateLists();
  // "Required <part> of <name> not found", and that the element comes from no file when it does.
  std::string MissingPartText(const std::string& part) const;
  // The attribute, which is marked; a missing one is a data error, and null.
  WeakObjectSmartPointer<XmlAttribute> RequiredAttribute(const std::string& name);
  XmlAttribute* FindAttribute(const char* name, std::size_t length) const;
};
