// The typed attribute and required-child accessors of XmlElement: getters mark what they read, setters keep
// attribute order.
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/Color.h"
#include "core/FPoint.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Point.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"
#include "core/XmlText.h"

// Every getter names this element's place in its file when what it reads fails.

std::string XmlElement::MissingPartText(const std::string& part) const {
  std::string text = "Required " + part + " of <" + _name.str() + "> not found";
  // The context names the file and the line; an element made in memory has neither, so the text
  // says so instead of leaving the reader to look for a file.
  if (_sourceFile == nullptr) {
    text += " (an element made in memory, read from no file)";
  }
  return text;
}

std::string XmlElement::RequiredValue(const std::string& name) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  if (attribute == NULL) {
    ReportError(MissingPartText("attribute \"" + name + "\""));
    return std::string();
  }
  return attribute->GetValue();
}

std::string XmlElement::GetStringAttribute(const std::string& name) {
  ReadingContext context(*this);
  return RequiredValue(name);
}

int XmlElement::GetIntAttribute(const std::string& name) {
  ReadingContext context(*this);
  return Int::Parse(RequiredValue(name));
}

float XmlElement::GetFloatAttribute(const std::string& name) {
  ReadingContext context(*this);
  return Float::Parse(RequiredValue(name));
}

bool XmlElement::GetBoolAttribute(const std::string& name) {
  ReadingContext context(*this);
  return Bool::Parse(RequiredValue(name));
}

std::string XmlElement::GetStringAttributeOrDef(const std::string& name, const std::string& defaultValue) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : attribute->GetValue();
}

int XmlElement::GetIntAttributeOrDef(const std::string& name, int defaultValue) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : Int::Parse(attribute->GetValue());
}

float XmlElement::GetFloatAttributeOrDef(const std::string& name, float defaultValue) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : Float::Parse(attribute->GetValue());
}

bool XmlElement::GetBoolAttributeOrDef(const std::string& name, bool defaultValue) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : Bool::Parse(attribute->GetValue());
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetRequiredChild(const std::string& name) {
  WeakObjectSmartPointer<XmlElement> child = GetFirstChildElement(name);
  if (child == NULL) {
    ReadingContext context(*this);
    ReportError(MissingPartText("child <" + name + ">"));
  }
  return child;
}

Point XmlElement::GetPoint() {
  int y = GetIntAttribute("y");
  int x = GetIntAttribute("x");
  // Positions and paths become FPoints, whose coordinates must be exact floats; a point beyond them is
  // bad data, told here rather than by the FPoint's own check wherever the point ends up. The ints are
  // compared, since one past the range turns into the range's end as a float.
  constexpr int LIMIT = static_cast<int>(INT_FLOAT_RANGE);
  const auto inRange = [](int c) { return -LIMIT <= c && c <= LIMIT; };
  if (!inRange(x) || !inRange(y)) {
    ReadingContext context(*this);
    const std::string limit = Int::ToString(LIMIT);
    ReportError("The point (" + Int::ToString(x) + ", " + Int::ToString(y) + ") of <" + _name.str() +
                "> is out of range: a coordinate lies from -" + limit + " to " + limit);
  }
  return Point(x, y);
}

std::string XmlElement::GetText() {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlNode> p = GetFirstChildNode();
  // Asking for a second child marks it, so that an unread one is not reported once more.
  XmlText* text = p == NULL || p->GetNextNode() != NULL ? nullptr : dynamic_cast<XmlText*>(p._object);
  if (text == nullptr) {
    ReportError("<" + _name.str() + "> must hold a text and nothing else");
    return std::string();
  }
  return text->GetValue();
}

void XmlElement::SetStringAttribute(const std::string& name, const std::string& value) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  ObjectSmartPointer<XmlAttribute> newAttribute(new XmlAttribute(name, value));
  if (attribute != NULL) {
    attribute->Replace(newAttribute);
  } else {
    AddAttribute(newAttribute);
  }
}

void XmlElement::SetIntAttribute(const std::string& name, int value) { SetStringAttribute(name, Int::ToString(value)); }

void XmlElement::SetFloatAttribute(const std::string& name, float value) {
  SetStringAttribute(name, Float::ToString(value));
}

void XmlElement::SetBoolAttribute(const std::string& name, bool value) {
  SetStringAttribute(name, Bool::ToString(value));
}

WeakObjectSmartPointer<XmlAttribute> XmlElement::ChangeAttribute(const std::string& name, const std::string& value) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  if (attribute == NULL) {
    ReadingContext context(*this);
    ReportError(MissingPartText("attribute \"" + name + "\" to change"));
    return attribute;
  }
  return attribute->Replace(ObjectSmartPointer<XmlAttribute>(new XmlAttribute(name, value)));
}

ObjectSmartPointer<XmlAttribute> XmlElement::RemoveAttribute(const std::string& name) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  if (attribute == NULL) {
    ReadingContext context(*this);
    ReportError(MissingPartText("attribute \"" + name + "\" to remove"));
    return ObjectSmartPointer<XmlAttribute>();
  }
  return attribute->Remove();
}

Color XmlElement::GetColorAttribute(const std::string& name) {
  ReadingContext context(*this);
  return Color::Parse(RequiredValue(name));
}
