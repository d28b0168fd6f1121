// Settings files: read whole, marked whole, read by root attribute with the current value as default.
#include "core/LoadXmlFile.h"

ObjectSmartPointer<XmlDocument> LoadXmlFile(const std::string& fileName) {
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(fileName));
  document->GetRoot()->MarkAllVisited();
  return document;
}

float GetRootFloatAttributeOrDef(ObjectSmartPointer<XmlDocument>& document, const std::string& name,
                                 float defaultValue) {
  return document->GetRoot()->GetFloatAttributeOrDef(name, defaultValue);
}

int GetRootIntAttributeOrDef(ObjectSmartPointer<XmlDocument>& document, const std::string& name, int defaultValue) {
  return document->GetRoot()->GetIntAttributeOrDef(name, defaultValue);
}
