// Template: building the registered content from the element's two forms, or from a div.
#include "gui/Template.h"

#include "gui/TemplateLib.h"

Template::Template(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  templateName = xe->GetStringAttribute("templateName");
  ObjectSmartPointer<XmlElement> content;
  if (xe->GetName() == "div") {
    content = ObjectSmartPointer<XmlElement>(new XmlElement(xe));
    content->RemoveAttribute("templateName");
  } else {
    WeakObjectSmartPointer<XmlElement> first = xe->GetFirstChildElement();
    if (first->GetName() != "base") {
      content = ObjectSmartPointer<XmlElement>(new XmlElement(first));
    } else {
      if (first->HasAttribute("templateName")) {
        content = TemplateLib::CopyTemplate(first->GetStringAttribute("templateName"));
      } else {
        content = ObjectSmartPointer<XmlElement>(new XmlElement(first->GetFirstChildElement()));
      }
      TemplateLib::ApplyChanges(xe->GetFirstChildElement("changes"), content);
    }
  }
  TemplateLib::AddTemplate(templateName, content);
}

Template::~Template() noexcept(false) { TemplateLib::RemoveTemplate(templateName); }
