// XmlFileControl: reading the file and building the child from its root element.
#include "controls/XmlFileControl.h"

#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"

XmlFileControl::XmlFileControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
    : SingleChildControl(parent, xe) {
  const std::string fileName = xe->GetRequiredChild("file")->GetStringAttribute("name");
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(fileName, CONTROL_TREE_FILE_LIMIT));
  SetChild(document->GetRoot());
}
