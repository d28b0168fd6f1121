// TemplateLib: registration, the parameter syntax checks, and the text, element and changes substitutions.
#include "gui/TemplateLib.h"

#include "app/Application.h"
#include "core/AssertOrReturn.h"
#include "core/DataChecks.h"
#include "core/ReadingContext.h"
#include "core/XmlComment.h"
#include "core/XmlText.h"
#include "graphics/ResourceManager.h"

std::map<std::string, ObjectSmartPointer<XmlElement>> TemplateLib::_allTemplates;

namespace {

const std::string::size_type npos = std::string::npos;

// What a change's "template" must be, as a rule tells it.
const char* const TEXT_PARAMETER_WORDS = "a text parameter, a name in brackets, \"[name]\"";
const char* const ELEMENT_PARAMETER_FORM = "a name between single underscores, \"_name_\"";
const std::string ELEMENT_PARAMETER_WORDS = std::string("an element parameter, ") + ELEMENT_PARAMETER_FORM;

// What a text of template content whose brackets do not pair around a name is told.
void ReportUnpairedBrackets(const std::string& text) {
  ReportBrokenRule("A text of the template", Quoted(text), "a text whose brackets pair around names, \"[name]\"");
}

// The brackets of one text of template content come in ordered pairs, each with a name inside.
void CheckBrackets(const std::string& text) {
  std::string::size_type openPos = text.find('[');
  std::string::size_type closePos = text.find(']');
  while (openPos != npos || closePos != npos) {
    if (openPos == npos || closePos == npos || openPos > closePos || closePos - openPos < 2) {
      ReportUnpairedBrackets(text);
      return;
    }
    openPos = text.find('[', closePos + 1);
    closePos = text.find(']', closePos + 1);
  }
}

// Replaces every "what" in text, left to right, never looking into an inserted value; true when
// something was replaced.
bool ReplaceTextParameter(std::string& text, const std::string& what, const std::string& value) {
  bool changed = false;
  std::string::size_type openPos = text.find('[');
  std::string::size_type closePos = text.find(']');
  while (openPos != npos || closePos != npos) {
    if (openPos == npos || closePos == npos || openPos > closePos) {
      ReportUnpairedBrackets(text);
      return changed;
    }
    std::string::size_type from = closePos + 1;
    if (text.compare(openPos, closePos - openPos + 1, what) == 0) {
      text.replace(openPos, closePos - openPos + 1, value);
      changed = true;
      from = openPos + value.length();
    }
    openPos = text.find('[', from);
    closePos = text.find(']', from);
  }
  return changed;
}

// The first "[name]" of the text whose name holds no bracket, but for "[frameId]" when keepFrameId;
// empty when none.
std::string FirstUndefinedParameter(const std::string& text, bool keepFrameId) {
  for (std::string::size_type openPos = text.find('['); openPos != npos; openPos = text.find('[', openPos + 1)) {
    const std::string::size_type closePos = text.find_first_of("[]", openPos + 1);
    if (closePos != npos && text[closePos] == ']' && closePos - openPos >= 2) {
      const std::string parameter = text.substr(openPos, closePos - openPos + 1);
      if (!keepFrameId || parameter != "[frameId]") {
        return parameter;
      }
    }
  }
  return std::string();
}

bool IsComment(XmlNode* node) { return dynamic_cast<XmlComment*>(node) != nullptr; }

void ReportOtherNode() { ReportError("A template holds a node that is neither an element, a text nor a comment"); }

// DefineText's walk over one element and everything below it. A changed attribute keeps origin, the
// place where the value was written, or else the origin it had.
void DefineTextBelow(XmlElement* xe, const std::string& what, const std::string& value, KeptPlace origin,
                     bool& isChanged) {
  ReadingContext context(*xe);
  bool isDefineText = xe->NameUnmarked() == "defineText";
  for (WeakObjectSmartPointer<XmlAttribute> a = xe->FirstAttributeUnmarked(); a != NULL;) {
    WeakObjectSmartPointer<XmlAttribute> next = a->NextAttributeUnmarked();
    std::string text = a->GetValue();
    if (!(isDefineText && a->NameUnmarked() == "template") && ReplaceTextParameter(text, what, value)) {
      ObjectSmartPointer<XmlAttribute> changed(new XmlAttribute(a->GetName(), text));
      changed->_origin = origin != KeptPlace::NONE ? origin : a->_origin;
      changed->_isVisited = a->_isVisited;
      a->_isVisited = true;
      a->Replace(changed);
      isChanged = true;
    }
    a = next;
  }
  for (WeakObjectSmartPointer<XmlNode> n = xe->FirstChildUnmarked(); n != NULL;) {
    WeakObjectSmartPointer<XmlNode> next = n->NextNodeUnmarked();
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      DefineTextBelow(child, what, value, origin, isChanged);
    } else if (XmlText* textNode = dynamic_cast<XmlText*>(n._object)) {
      std::string text = textNode->GetValue();
      if (ReplaceTextParameter(text, what, value)) {
        ObjectSmartPointer<XmlNode> changed(new XmlText(text));
        changed->_isVisited = textNode->_isVisited;
        textNode->_isVisited = true;
        textNode->Replace(changed);
        isChanged = true;
      }
    } else if (!IsComment(n._object)) {
      ReportOtherNode();
      return;
    }
    n = next;
  }
}

// DefineElement's walk: occurrences are replaced in place and the copies are not searched.
void DefineElementBelow(XmlElement* xe, const std::string& what, WeakObjectSmartPointer<XmlElement> by,
                        bool& isChanged) {
  for (WeakObjectSmartPointer<XmlNode> n = xe->FirstChildUnmarked(); n != NULL;) {
    WeakObjectSmartPointer<XmlNode> next = n->NextNodeUnmarked();
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      if (child->NameUnmarked() == what) {
        child->MarkAllVisited();
        child->Replace(ObjectSmartPointer<XmlNode>(new XmlElement(by)));
        isChanged = true;
      } else {
        DefineElementBelow(child, what, by, isChanged);
      }
    }
    n = next;
  }
}

// RemoveElementParameter's walk; the next sibling is taken before a removal.
void RemoveElementBelow(XmlElement* xe, const std::string& what, bool& isChanged) {
  for (WeakObjectSmartPointer<XmlNode> n = xe->FirstChildUnmarked(); n != NULL;) {
    WeakObjectSmartPointer<XmlNode> next = n->NextNodeUnmarked();
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      if (child->NameUnmarked() == what) {
        child->MarkAllVisited();
        child->Remove();
        isChanged = true;
      } else {
        RemoveElementBelow(child, what, isChanged);
      }
    }
    n = next;
  }
}

// The name a change or a call gives as the parameter it defines is its "template".
void ReportNoTextParameter(const std::string& text) { ReportBadValue("template", Quoted(text), TEXT_PARAMETER_WORDS); }

void ReportNoElementParameter(const std::string& name) {
  ReportBadValue("template", Quoted(name), ELEMENT_PARAMETER_WORDS);
}

// The report of a definition or removal of a parameter that the template does not hold; kind: "Text
// parameter" or "Element parameter", shownName as its kind shows it, by: who does what to it.
void ReportNotHeld(const std::string& kind, const std::string& shownName, const std::string& by) {
  ReportNotFound(kind, shownName, NameShown::BARE, by + ", but the template does not hold it");
}

// The walks behind DefineText, DefineElement and RemoveElementParameter after their argument checks;
// false when nothing was replaced (or an argument was reported).
bool DefineTextIn(const ObjectSmartPointer<XmlElement>& where, const std::string& what, const std::string& value,
                  KeptPlace origin) {
  AssertOrReturn(where != NULL, false);
  if (!TemplateLib::IsTextParameter(what)) {
    ReportNoTextParameter(what);
    return false;
  }
  bool isChanged = false;
  DefineTextBelow(where._object, what, value, origin, isChanged);
  return isChanged;
}

bool DefineElementIn(WeakObjectSmartPointer<XmlElement> where, const std::string& what,
                     WeakObjectSmartPointer<XmlElement> by) {
  AssertOrReturn(where != NULL, false);
  if (!TemplateLib::IsElementParameter(what)) {
    ReportNoElementParameter(what);
    return false;
  }
  TemplateLib::CheckTemplateXml(by);
  bool isChanged = false;
  DefineElementBelow(where._object, what, by, isChanged);
  return isChanged;
}

bool RemoveElementIn(WeakObjectSmartPointer<XmlElement> where, const std::string& what) {
  AssertOrReturn(where != NULL, false);
  if (!TemplateLib::IsElementParameter(what)) {
    ReportNoElementParameter(what);
    return false;
  }
  bool isChanged = false;
  RemoveElementBelow(where._object, what, isChanged);
  return isChanged;
}

// Where a value that an attribute of a change gives was written: where an outer change filled the
// attribute in, or else at the change itself.
KeptPlace PlaceOfValue(WeakObjectSmartPointer<XmlAttribute> attribute, WeakObjectSmartPointer<XmlElement> change) {
  return attribute->_origin != KeptPlace::NONE ? attribute->_origin : ReadingContext::KeepPlace(*change.operator->());
}

// A "defineText" child of a changes element.
void ApplyDefineText(WeakObjectSmartPointer<XmlElement> change, const ObjectSmartPointer<XmlElement>& where) {
  std::string what = change->GetStringAttribute("template");
  std::string value;
  WeakObjectSmartPointer<XmlAttribute> given = change->GetAttribute("instance");
  if (given != NULL) {
    value = given->GetValue();
  } else if ((given = change->GetAttribute("instanceResourceName")) != NULL) {
    value = GetStringResource(given->GetValue());
  } else {
    ReportBadAttribute(change, "instance", "given when \"instanceResourceName\" is not");
    return;
  }
  if (!DefineTextIn(where, what, value, PlaceOfValue(given, change))) {
    ReportNotHeld("Text parameter", Quoted(what), "<defineText> defines it");
  }
}

// A "defineElement" child of a changes element.
void ApplyDefineElement(WeakObjectSmartPointer<XmlElement> change, const ObjectSmartPointer<XmlElement>& where) {
  std::string what = change->GetStringAttribute("template");
  if (change->GetBoolAttributeOrDef("remove", false)) {
    if (!RemoveElementIn(where, what)) {
      ReportNotHeld("Element parameter", "<" + what + ">", "<defineElement> removes it");
    }
    return;
  }
  WeakObjectSmartPointer<XmlElement> by;
  if (change->HasAttribute("instanceTemplateName")) {
    by = TemplateLib::GetTemplate(change->GetStringAttribute("instanceTemplateName"));
  } else {
    by = change->GetFirstChildElement();
    if (by == NULL) {
      ReportHoldsNone(change, "element, and gives no \"instanceTemplateName\" and no remove=\"true\"");
      return;
    }
  }
  if (!DefineElementIn(where, what, by)) {
    ReportNotHeld("Element parameter", "<" + what + ">", "<defineElement> defines it");
  }
}

// The children a changes element holds: a "defineText" or "defineElement", or a nested "changes".
enum class Change { DEFINE_TEXT, DEFINE_ELEMENT, CHANGES };
constexpr DataWord<Change> CHANGE_WORDS[] = {
    {"defineText", Change::DEFINE_TEXT}, {"defineElement", Change::DEFINE_ELEMENT}, {"changes", Change::CHANGES}};

void ApplyChange(WeakObjectSmartPointer<XmlElement> change, Change kind, const ObjectSmartPointer<XmlElement>& where) {
  ReadingContext context(change);
  switch (kind) {
    case Change::DEFINE_TEXT: ApplyDefineText(change, where); break;
    case Change::DEFINE_ELEMENT: ApplyDefineElement(change, where); break;
    case Change::CHANGES: TemplateLib::ApplyChanges(change, where); break;
  }
}

// The parameter syntax of one attribute value, or with attribute empty of one text, of the element
// about to be built: no bracket but one "[frameId]" in an attribute value. Reports the first parameter
// left undefined, else the text; false when it reported.
bool HasNoParameters(const std::string& text, const std::string& attribute, const std::string& element) {
  const std::string::size_type startPos = text.rfind('[');
  const std::string::size_type endPos = text.find(']');
  if (startPos == npos && endPos == npos) {
    return true;
  }
  const bool inAttribute = !attribute.empty();
  if (inAttribute && startPos != npos && endPos != npos && startPos < endPos &&
      text.compare(startPos, endPos - startPos + 1, "[frameId]") == 0) {
    return true;
  }
  const std::string shownElement = ElementNames({element.c_str()});
  const std::string where =
      inAttribute ? "the attribute " + Quoted(attribute) + " of " + shownElement : "the text of " + shownElement;
  const std::string parameter = FirstUndefinedParameter(text, inAttribute);
  if (!parameter.empty()) {
    ReportNotFound("Text parameter", Quoted(parameter), NameShown::BARE, where + " uses it");
  } else if (inAttribute) {
    ReportError(BadAttributeText(attribute, element, Quoted(text),
                                 "a text whose brackets pair, with \"[frameId]\" once at most"));
  } else {
    ReportBrokenRule("The text of " + shownElement, Quoted(text), "a text whose brackets pair");
  }
  return false;
}

}  // namespace

bool TemplateLib::IsElementParameter(const std::string& name) {
  if (name.empty()) {
    ReportBrokenRule("The name of an element parameter", Quoted(name), ELEMENT_PARAMETER_FORM);
    return false;
  }
  if (name[0] != '_' && name[name.length() - 1] != '_') {
    return false;
  }
  if (name.length() < 3 || name[0] != '_' || name[1] == '_' || name[name.length() - 2] == '_' ||
      name[name.length() - 1] != '_') {
    ReportBrokenRule("The element name", "<" + name + ">",
                     ELEMENT_PARAMETER_WORDS + ", as it begins or ends with \"_\"");
    return false;
  }
  return true;
}

bool TemplateLib::IsTextParameter(const std::string& text) {
  std::string::size_type openPos = text.rfind('[');
  std::string::size_type closePos = text.find(']');
  if (openPos == npos && closePos == npos) {
    return false;
  }
  if (text.length() < 3 || openPos != 0 || closePos != text.length() - 1) {
    ReportNoTextParameter(text);
    return false;
  }
  return true;
}

void TemplateLib::AddTemplate(const std::string& templateName, ObjectSmartPointer<XmlElement> content) {
  if (_allTemplates.find(templateName) != _allTemplates.end()) {
    ReportUsedTwice("Template name", templateName);
    return;
  }
  if (templateName.find_first_of("[]") != npos) {
    ReportBadValue("template name", Quoted(templateName), "a name without \"[\" or \"]\"");
    return;
  }
  CheckTemplateXml(content);
  // Readers share the registered content and only read it; it must be free to go at any time.
  content->MarkAllVisited();
  _allTemplates[templateName] = content;
  if (Core::appInstance != nullptr) {
    Core::appInstance->UpdateLoadScreen();
  }
}

void TemplateLib::RemoveTemplate(const std::string& templateName) {
  auto i = _allTemplates.find(templateName);
  AssertOrReturn(i != _allTemplates.end(), );
  // A build from the shared content that a failure cut short left its marks cleared; the content may
  // go all the same.
  i->second->MarkAllVisited();
  _allTemplates.erase(i);
}

WeakObjectSmartPointer<XmlElement> TemplateLib::GetTemplate(const std::string& templateName) {
  auto i = _allTemplates.find(templateName);
  if (i == _allTemplates.end()) {
    // "Template x not found", the name bare: the engine's long-standing words, kept as they read.
    ReportNotFound("Template", templateName);
    return WeakObjectSmartPointer<XmlElement>();
  }
  AssertOrReturn(i->second != NULL, WeakObjectSmartPointer<XmlElement>());
  return WeakObjectSmartPointer<XmlElement>(i->second);
}

ObjectSmartPointer<XmlElement> TemplateLib::CopyTemplate(const std::string& templateName) {
  auto i = _allTemplates.find(templateName);
  if (i == _allTemplates.end()) {
    // The same words as GetTemplate's.
    ReportNotFound("Template", templateName);
    return ObjectSmartPointer<XmlElement>();
  }
  return ObjectSmartPointer<XmlElement>(new XmlElement(WeakObjectSmartPointer<XmlElement>(i->second)));
}

void TemplateLib::CheckTemplateXml(WeakObjectSmartPointer<XmlElement> xe) {
  AssertOrReturn(xe != NULL, );
  ReadingContext context(xe);
  if (IsElementParameter(xe->NameUnmarked().str())) {
    if (xe->FirstAttributeUnmarked() != NULL || xe->FirstChildUnmarked() != NULL) {
      ReportBrokenRule("The element parameter <" + xe->NameUnmarked().str() + ">",
                       "an element with attributes or children", "empty, as it stands for a whole element");
    }
    return;
  }
  for (WeakObjectSmartPointer<XmlAttribute> a = xe->FirstAttributeUnmarked(); a != NULL; a = a->NextAttributeUnmarked()) {
    CheckBrackets(a->GetValue());
  }
  for (WeakObjectSmartPointer<XmlNode> n = xe->FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      CheckTemplateXml(WeakObjectSmartPointer<XmlElement>(child));
    } else if (XmlText* text = dynamic_cast<XmlText*>(n._object)) {
      CheckBrackets(text->GetValue());
    } else if (!IsComment(n._object)) {
      ReportOtherNode();
      return;
    }
  }
}

void TemplateLib::DefineText(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                             const std::string& value) {
  if (!DefineTextIn(where, what, value, KeptPlace::NONE)) {
    ReportNotHeld("Text parameter", Quoted(what), "it is defined");
  }
}

void TemplateLib::DefineElement(WeakObjectSmartPointer<XmlElement> where, const std::string& what,
                                WeakObjectSmartPointer<XmlElement> by) {
  if (!DefineElementIn(where, what, by)) {
    ReportNotHeld("Element parameter", "<" + what + ">", "it is defined");
  }
}

void TemplateLib::RemoveElementParameter(WeakObjectSmartPointer<XmlElement> where, const std::string& what) {
  if (!RemoveElementIn(where, what)) {
    ReportNotHeld("Element parameter", "<" + what + ">", "it is removed");
  }
}

void TemplateLib::ApplyChanges(WeakObjectSmartPointer<XmlElement> changes, const ObjectSmartPointer<XmlElement>& where) {
  if (changes == NULL) {
    return;
  }
  ReadingContext context(changes);
  for (WeakObjectSmartPointer<XmlAttribute> a = changes->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
    const std::string what = "[" + a->GetName() + "]";
    if (!DefineTextIn(where, what, a->GetValue(), PlaceOfValue(a, changes))) {
      ReportNotHeld("Text parameter", Quoted(what),
                    "the attribute " + Quoted(a->GetName()) + " of <changes> defines it");
    }
  }
  ReadChildren(changes, ChildCount::ANY, CHANGE_WORDS,
               [&where](WeakObjectSmartPointer<XmlElement> change, Change kind) { ApplyChange(change, kind, where); });
}

void TemplateLib::CheckNoParameters(WeakObjectSmartPointer<XmlElement> xml) {
  ReadingContext context(xml);
  std::string elementName = xml->NameUnmarked().str();
  if (IsElementParameter(elementName)) {
    ReportNotFound("Element parameter", ElementNames({elementName.c_str()}));
    return;
  }
  bool isDefineText = elementName == "defineText";
  for (WeakObjectSmartPointer<XmlAttribute> a = xml->FirstAttributeUnmarked(); a != NULL; a = a->NextAttributeUnmarked()) {
    std::string attrValue = a->GetValue();
    if (isDefineText && a->NameUnmarked() == "template") {
      if (attrValue.find(']') != attrValue.length() - 1 || attrValue.rfind('[') != 0) {
        ReportBadAttribute(xml, "template", TEXT_PARAMETER_WORDS);
      }
      continue;
    }
    if (!HasNoParameters(attrValue, a->NameUnmarked().str(), elementName)) {
      return;
    }
  }
  for (WeakObjectSmartPointer<XmlNode> n = xml->FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      CheckNoParameters(WeakObjectSmartPointer<XmlElement>(child));
    } else if (XmlText* text = dynamic_cast<XmlText*>(n._object)) {
      if (!HasNoParameters(text->GetValue(), std::string(), elementName)) {
        return;
      }
    } else if (!IsComment(n._object)) {
      ReportOtherNode();
      return;
    }
  }
}
