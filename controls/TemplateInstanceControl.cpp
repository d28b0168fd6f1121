// TemplateInstanceControl: choosing the shared content or a changed copy, and building the child from it.
#include "controls/TemplateInstanceControl.h"

#include "gui/TemplateLib.h"

TemplateInstanceControl::TemplateInstanceControl(WeakObjectSmartPointer<Control> parent,
                                                 WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe) {
  const std::string templateName = xe->GetRequiredChild("base")->GetStringAttribute("templateName");
  WeakObjectSmartPointer<XmlElement> changes = xe->GetFirstChildElement("changes");
  // Holds the changed copy until the child is built; the shared content is owned by the registry.
  ObjectSmartPointer<XmlElement> copy;
  WeakObjectSmartPointer<XmlElement> content;
  if (changes == NULL) {
    content = TemplateLib::GetTemplate(templateName);
  } else {
    copy = TemplateLib::CopyTemplate(templateName);
    TemplateLib::ApplyChanges(changes, copy);
    content = copy;
  }
  TemplateLib::CheckNoParameters(content);
  SetChild(content);
}
