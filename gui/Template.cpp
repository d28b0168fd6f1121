// Template: building the registered content from the element's two forms, or from a div.
#include "gui/Template.h"

#include "core/DataChecks.h"
#include "gui/TemplateLib.h"

Template::Template(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  templateName = xe->GetStringAttribute("templateName");
  ObjectSmartPointer<XmlElement> content;
  if (xe->GetName() == "div") {
    content = ObjectSmartPointer<XmlElement>(new XmlElement(xe));
    content->RemoveAttribute("templateName");
  } else {
    WeakObjectSmartPointer<XmlElement> first = GetRequiredFirstChild(xe);
    if (first == NULL) {
      return;
    }
    if (first->GetName() != "base") {
      content = ObjectSmartPointer<XmlElement>(new XmlElement(first));
    } else {
      if (first->HasAttribute("templateName")) {
        content = TemplateLib::CopyTemplate(first->GetStringAttribute("templateName"));
      } else if (first->GetFirstChildElement() != NULL) {
        content = ObjectSmartPointer<XmlElement>(new XmlElement(first->GetFirstChildElement()));
      } else {
        ReportHoldsNone(first, "element and names no template");
        return;
      }
      TemplateLib::ApplyChanges(xe->GetFirstChildElement("changes"), content);
    }
  }
  TemplateLib::AddTemplate(templateName, content);
  // A registration reported while the stack unwinds did not happen, and the name may be another's.
  auto registered = TemplateLib::_allTemplates.find(templateName);
  _isRegistered = registered != TemplateLib::_allTemplates.end() && registered->second._object == content._object;
}

Template::~Template() noexcept(false) {
  if (_isRegistered) {
    TemplateLib::RemoveTemplate(templateName);
  }
}
