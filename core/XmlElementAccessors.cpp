// The typed attribute and required-child accessors of XmlElement: getters mark what they read, setters keep
// attribute order.
#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/Color.h"
#include "core/DataChecks.h"
#include "core/FPoint.h"
#include "core/Float.h"
#include "core/Int.h"
#include "core/Point.h"
#include "core/ReadingContext.h"
#include "core/XmlElement.h"
#include "core/XmlText.h"

// Every getter names this element's place in its file when what it reads fails, and beneath it, for a
// value that a template's <changes> or <defineText> filled in, the place of that change, which is where
// the value was written.

namespace {

// The place that filled the attribute's value in; NONE for a missing attribute or a value of its own.
KeptPlace FilledIn(const WeakObjectSmartPointer<XmlAttribute>& attribute) {
  return attribute == NULL ? KeptPlace::NONE : attribute->_origin;
}

// The attribute's value parsed under the place that filled it in; a missing attribute, already
// reported, parses the empty text as it always did.
template <typename T>
T ParseValue(const WeakObjectSmartPointer<XmlAttribute>& attribute, T (*parse)(const std::string&)) {
  ReadingContext filledIn(FilledIn(attribute));
  return parse(attribute == NULL ? std::string() : attribute->GetValue());
}

// The context names the file and the line; an element made in memory has neither, so the text of its
// fault says so instead of leaving the reader to look for a file.
std::string InMemoryNote(const XmlElement& element) {
  return element.SourceFile() == nullptr ? " (an element made in memory, read from no file)" : "";
}

}  // namespace

std::string XmlElement::MissingPartText(const std::string& part) const {
  return "Required " + part + " of <" + _name.str() + "> not found" + InMemoryNote(*this);
}

WeakObjectSmartPointer<XmlAttribute> XmlElement::RequiredAttribute(const std::string& name) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  if (attribute == NULL) {
    ReportError(MissingPartText("attribute \"" + name + "\""));
  }
  return attribute;
}

std::string XmlElement::GetStringAttribute(const std::string& name) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = RequiredAttribute(name);
  return attribute == NULL ? std::string() : attribute->GetValue();
}

int XmlElement::GetIntAttribute(const std::string& name) {
  ReadingContext context(*this);
  return ParseValue(RequiredAttribute(name), &Int::Parse);
}

float XmlElement::GetFloatAttribute(const std::string& name) {
  ReadingContext context(*this);
  return ParseValue(RequiredAttribute(name), &Float::Parse);
}

bool XmlElement::GetBoolAttribute(const std::string& name) {
  ReadingContext context(*this);
  return ParseValue(RequiredAttribute(name), &Bool::Parse);
}

std::string XmlElement::GetStringAttributeOrDef(const std::string& name, const std::string& defaultValue) {
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : attribute->GetValue();
}

int XmlElement::GetIntAttributeOrDef(const std::string& name, int defaultValue) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : ParseValue(attribute, &Int::Parse);
}

float XmlElement::GetFloatAttributeOrDef(const std::string& name, float defaultValue) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : ParseValue(attribute, &Float::Parse);
}

bool XmlElement::GetBoolAttributeOrDef(const std::string& name, bool defaultValue) {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlAttribute> attribute = GetAttribute(name);
  return attribute == NULL ? defaultValue : ParseValue(attribute, &Bool::Parse);
}

WeakObjectSmartPointer<XmlElement> XmlElement::GetRequiredChild(const std::string& name) {
  WeakObjectSmartPointer<XmlElement> child = GetFirstChildElement(name);
  if (child == NULL) {
    ReportHoldsNone(WeakObjectSmartPointer<XmlElement>(this), ElementNames({name.c_str()}) + InMemoryNote(*this));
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
  constexpr DataRule<int> EXACT_AS_FLOAT = Between(-LIMIT, LIMIT);
  const WeakObjectSmartPointer<XmlElement> self(this);
  x = CheckAttribute(self, "x", x, EXACT_AS_FLOAT);
  y = CheckAttribute(self, "y", y, EXACT_AS_FLOAT);
  return Point(x, y);
}

std::string XmlElement::GetText() {
  ReadingContext context(*this);
  WeakObjectSmartPointer<XmlNode> p = GetFirstChildNode();
  // Asking for a second child marks it, so that an unread one is not reported once more.
  XmlText* text = p == NULL || p->GetNextNode() != NULL ? nullptr : dynamic_cast<XmlText*>(p._object);
  if (text == nullptr) {
    ReportNotTextOnly(WeakObjectSmartPointer<XmlElement>(this));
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
  return ParseValue(RequiredAttribute(name), &Color::Parse);
}
