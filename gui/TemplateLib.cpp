// TemplateLib: registration, the parameter syntax checks, and the text, element and changes substitutions.
#include "gui/TemplateLib.h"

#include "app/Application.h"
#include "core/AssertOrReturn.h"
#include "core/XmlComment.h"
#include "core/XmlText.h"
#include "graphics/ResourceManager.h"

std::map<std::string, ObjectSmartPointer<XmlElement>> TemplateLib::_allTemplates;

namespace {

const std::string::size_type npos = std::string::npos;

// The brackets of one text of template content come in ordered pairs, each with a name inside.
void CheckBrackets(const std::string& text) {
  std::string::size_type openPos = text.find('[');
  std::string::size_type closePos = text.find(']');
  while (openPos != npos || closePos != npos) {
    AssertOrReturn(openPos != std::string::npos, );
    AssertOrReturn(closePos != std::string::npos, );
    AssertOrReturn(openPos < closePos, );
    std::string param = text.substr(openPos, closePos - openPos + 1);
    AssertOrReturn(param.length() >= 3, );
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
    AssertOrReturn(openPos != std::string::npos, changed);
    AssertOrReturn(closePos != std::string::npos, changed);
    AssertOrReturn(openPos < closePos, changed);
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

bool IsComment(XmlNode* node) { return dynamic_cast<XmlComment*>(node) != nullptr; }

// DefineText's walk over one element and everything below it.
void DefineTextBelow(XmlElement* xe, const std::string& what, const std::string& value, bool& isChanged) {
  bool isDefineText = xe->NameUnmarked() == "defineText";
  for (WeakObjectSmartPointer<XmlAttribute> a = xe->FirstAttributeUnmarked(); a != NULL;) {
    WeakObjectSmartPointer<XmlAttribute> next = a->NextAttributeUnmarked();
    std::string text = a->GetValue();
    if (!(isDefineText && a->NameUnmarked() == "template") && ReplaceTextParameter(text, what, value)) {
      ObjectSmartPointer<XmlAttribute> changed(new XmlAttribute(a->GetName(), text));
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
      DefineTextBelow(child, what, value, isChanged);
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
      AssertOrReturn(false, );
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

// One "defineText" or "defineElement" child of a changes element, or a nested "changes".
void ApplyChange(WeakObjectSmartPointer<XmlElement> change, const ObjectSmartPointer<XmlElement>& where) {
  std::string name = change->GetName();
  if (name == "defineText") {
    std::string what = change->GetStringAttribute("template");
    std::string value;
    if (change->HasAttribute("instance")) {
      value = change->GetStringAttribute("instance");
    } else if (change->HasAttribute("instanceResourceName")) {
      value = GetStringResource(change->GetStringAttribute("instanceResourceName"));
    } else {
      AssertOrReturn(false, );
    }
    TemplateLib::DefineText(where, what, value);
  } else if (name == "defineElement") {
    std::string what = change->GetStringAttribute("template");
    if (change->GetBoolAttributeOrDef("remove", false)) {
      TemplateLib::RemoveElementParameter(where, what);
    } else if (change->HasAttribute("instanceTemplateName")) {
      TemplateLib::DefineElement(where, what, TemplateLib::GetTemplate(change->GetStringAttribute("instanceTemplateName")));
    } else {
      TemplateLib::DefineElement(where, what, change->GetFirstChildElement());
    }
  } else if (name == "changes") {
    TemplateLib::ApplyChanges(change, where);
  } else {
    Assert(false);
  }
}

}  // namespace

bool TemplateLib::IsElementParameter(const std::string& name) {
  AssertOrReturn(name.length() > 0, false);
  if (name[0] != '_' && name[name.length() - 1] != '_') {
    return false;
  }
  AssertOrReturn(name.length() >= 3, false);
  AssertOrReturn(name[0] == '_', false);
  AssertOrReturn(name[1] != '_', false);
  AssertOrReturn(name[name.length() - 2] != '_', false);
  AssertOrReturn(name[name.length() - 1] == '_', false);
  return true;
}

bool TemplateLib::IsTextParameter(const std::string& text) {
  const std::string& name = text;  // the checks read as the parameter's
  std::string::size_type openPos = text.rfind('[');
  std::string::size_type closePos = text.find(']');
  if (openPos == npos && closePos == npos) {
    return false;
  }
  AssertOrReturn(name.length() >= 3, false);
  AssertOrReturn(openPos == 0, false);
  AssertOrReturn(closePos == name.length() - 1, false);
  return true;
}

void TemplateLib::AddTemplate(const std::string& templateName, ObjectSmartPointer<XmlElement> content) {
  AssertOrReturn(_allTemplates.find(templateName) == _allTemplates.end(), );
  AssertOrReturn(templateName.find('[') == std::string::npos, );
  AssertOrReturn(templateName.find(']') == std::string::npos, );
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
  _allTemplates.erase(i);
}

WeakObjectSmartPointer<XmlElement> TemplateLib::GetTemplate(const std::string& templateName) {
  auto i = _allTemplates.find(templateName);
  if (i == _allTemplates.end()) {
    ReportError("Template " + templateName + " not found");
    return WeakObjectSmartPointer<XmlElement>();
  }
  AssertOrReturn(i->second != NULL, WeakObjectSmartPointer<XmlElement>());
  return WeakObjectSmartPointer<XmlElement>(i->second);
}

ObjectSmartPointer<XmlElement> TemplateLib::CopyTemplate(const std::string& templateName) {
  auto i = _allTemplates.find(templateName);
  if (i == _allTemplates.end()) {
    ReportError("Template " + templateName + " not found");
    return ObjectSmartPointer<XmlElement>();
  }
  return ObjectSmartPointer<XmlElement>(new XmlElement(WeakObjectSmartPointer<XmlElement>(i->second)));
}

void TemplateLib::CheckTemplateXml(WeakObjectSmartPointer<XmlElement> xe) {
  AssertOrReturn(xe != NULL, );
  if (IsElementParameter(xe->NameUnmarked().str())) {
    Assert(xe->GetFirstAttribute() == NULL);
    Assert(xe->GetFirstChildNode() == NULL);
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
      AssertOrReturn(false, );
    }
  }
}

void TemplateLib::DefineText(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                             const std::string& value) {
  AssertOrReturn(where != NULL, );
  AssertOrReturn(IsTextParameter(what), );
  bool isChanged = false;
  DefineTextBelow(where._object, what, value, isChanged);
  Assert(isChanged);
}

void TemplateLib::DefineElement(WeakObjectSmartPointer<XmlElement> where, const std::string& what,
                                WeakObjectSmartPointer<XmlElement> by) {
  AssertOrReturn(where != NULL, );
  AssertOrReturn(IsElementParameter(what), );
  CheckTemplateXml(by);
  bool isChanged = false;
  DefineElementBelow(where._object, what, by, isChanged);
  Assert(isChanged);
}

void TemplateLib::RemoveElementParameter(WeakObjectSmartPointer<XmlElement> where, const std::string& what) {
  AssertOrReturn(where != NULL, );
  AssertOrReturn(IsElementParameter(what), );
  bool isChanged = false;
  RemoveElementBelow(where._object, what, isChanged);
  Assert(isChanged);
}

void TemplateLib::ApplyChanges(WeakObjectSmartPointer<XmlElement> changes, const ObjectSmartPointer<XmlElement>& where) {
  if (changes == NULL) {
    return;
  }
  for (WeakObjectSmartPointer<XmlAttribute> a = changes->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute()) {
    DefineText(where, "[" + a->GetName() + "]", a->GetValue());
  }
  for (WeakObjectSmartPointer<XmlElement> change = changes->GetFirstChildElement(); change != NULL;
       change = change->GetNextElement()) {
    ApplyChange(change, where);
  }
}

void TemplateLib::CheckNoParameters(WeakObjectSmartPointer<XmlElement> xml) {
  std::string elementName = xml->NameUnmarked().str();
  Assert(!IsElementParameter(elementName));
  bool isDefineText = elementName == "defineText";
  for (WeakObjectSmartPointer<XmlAttribute> a = xml->FirstAttributeUnmarked(); a != NULL; a = a->NextAttributeUnmarked()) {
    std::string attrValue = a->GetValue();
    if (isDefineText && a->NameUnmarked() == "template") {
      Assert(attrValue.find(']') == attrValue.length() - 1);
      Assert(attrValue.rfind('[') == 0);
      continue;
    }
    std::string::size_type startPos = attrValue.rfind('[');
    std::string::size_type endPos = attrValue.find(']');
    if (startPos == npos && endPos == npos) {
      continue;
    }
    AssertOrReturn(startPos != std::string::npos && endPos != std::string::npos, );
    AssertOrReturn(startPos < endPos, );
    std::string substr = attrValue.substr(startPos, endPos - startPos + 1);
    Assert(substr == "[frameId]");
  }
  for (WeakObjectSmartPointer<XmlNode> n = xml->FirstChildUnmarked(); n != NULL; n = n->NextNodeUnmarked()) {
    if (XmlElement* child = dynamic_cast<XmlElement*>(n._object)) {
      CheckNoParameters(WeakObjectSmartPointer<XmlElement>(child));
    } else if (XmlText* text = dynamic_cast<XmlText*>(n._object)) {
      std::string textValue = text->GetValue();
      Assert(textValue.find('[') == std::string::npos);
      Assert(textValue.find(']') == std::string::npos);
    } else if (!IsComment(n._object)) {
      AssertOrReturn(false, );
    }
  }
}
