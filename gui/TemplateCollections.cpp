// Template collections: the content from "base" and "changes", registration, and instantiation per "foreach" entry.
#include "gui/TemplateCollections.h"

#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"
#include "core/ReadingContext.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

CommonTemplateCollection::CommonTemplateCollection(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  WeakObjectSmartPointer<XmlElement> baseXml = xe->GetRequiredChild("base");
  if (baseXml->HasAttribute("collectionName")) {
    _collectionXml = TemplateLib::CopyTemplate(baseXml->GetStringAttribute("collectionName"));
  } else {
    _collectionXml = ObjectSmartPointer<XmlElement>(new XmlElement(baseXml));
  }
  TemplateLib::ApplyChanges(xe->GetFirstChildElement("changes"), _collectionXml);
}

ObjectSmartPointer<XmlElement> CommonTemplateCollection::GetCollectionXml() {
  Assert(_collectionXml != NULL);
  return _collectionXml;
}

AbstractTemplateCollection::AbstractTemplateCollection(WeakObjectSmartPointer<XmlElement> xe)
    : CommonTemplateCollection(xe) {
  collectionName = xe->GetStringAttribute("collectionName");
  TemplateLib::AddTemplate(collectionName, GetCollectionXml());
}

AbstractTemplateCollection::~AbstractTemplateCollection() noexcept(false) {
  TemplateLib::RemoveTemplate(collectionName);
}

FinalTemplateCollection::FinalTemplateCollection(WeakObjectSmartPointer<XmlElement> xe)
    : CommonTemplateCollection(xe) {
  ObjectSmartPointer<XmlElement> content = GetCollectionXml();
  WeakObjectSmartPointer<XmlElement> foreach = xe->GetFirstChildElement("foreach");
  if (foreach == NULL) {
    InstantiateCollection(content);
  } else {
    for (WeakObjectSmartPointer<XmlElement> changesXml = foreach->GetFirstChildElement(); changesXml != NULL;
         changesXml = changesXml->GetNextElement()) {
      if (changesXml->GetName() != "changes") {
        ReadingContext context(changesXml);
        ReportError("<" + changesXml->GetName() + "> is no change: <foreach> holds only <changes>");
        return;
      }
      // Every entry starts from the same content: one entry's changes never reach another.
      ObjectSmartPointer<XmlElement> copy(new XmlElement(content));
      TemplateLib::ApplyChanges(changesXml, copy);
      InstantiateCollection(copy);
    }
  }
  content->CheckAllVisited();
}

FinalTemplateCollection::~FinalTemplateCollection() noexcept(false) {
  ReleaseLastToFirst(definitions);
  _collectionXml = ObjectSmartPointer<XmlElement>();
}

void FinalTemplateCollection::InstantiateCollection(const ObjectSmartPointer<XmlElement>& xml) {
  xml->ClearAllVisited();
  WeakObjectSmartPointer<XmlElement> childXml = GetRequiredFirstChild(xml);
  for (; childXml != NULL; childXml = childXml->GetNextElement()) {
    ReadingContext context(childXml);
    std::string name = childXml->GetName();
    if (name == "Template" || name == "FinalTemplateCollection" || name == "AbstractTemplateCollection") {
      definitions.push_back(ControlFactory::CreateDefinition(childXml));
    } else if (name == "Resources") {
      TemplateLib::CheckNoParameters(childXml);
      Core::resourceManager.LoadFromXml(childXml);
    } else {
      ReportError("<" + name +
                  "> may not stand in a template collection, which holds <Template>, <FinalTemplateCollection>, "
                  "<AbstractTemplateCollection> and <Resources>");
      return;
    }
  }
  xml->CheckAllVisited();
}
