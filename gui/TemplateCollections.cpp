// Template collections: the content from "base" and "changes", registration, and instantiation per "foreach" entry.
#include "gui/TemplateCollections.h"

#include "core/DataChecks.h"
#include "graphics/ResourceManager.h"
#include "core/ReadingContext.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"

// Both branches work on a copy, so the changes applied below reach neither the registered
// collection nor the "base" element read here. A missing "changes" leaves the copy as it is.
CommonTemplateCollection::CommonTemplateCollection(WeakObjectSmartPointer<XmlElement> xe) : Definition(xe) {
  WeakObjectSmartPointer<XmlElement> baseXml = xe->GetRequiredChild("base");
  if (baseXml->HasAttribute("collectionName")) {
    _collectionXml = TemplateLib::CopyTemplate(baseXml->GetStringAttribute("collectionName"));
  } else {
    _collectionXml = ObjectSmartPointer<XmlElement>(new XmlElement(baseXml));
  }
  TemplateLib::ApplyChanges(xe->GetFirstChildElement("changes"), _collectionXml);
}

// This is the collection's own element and not a copy: what is changed through it changes the
// collection.
ObjectSmartPointer<XmlElement> CommonTemplateCollection::GetCollectionXml() {
  Assert(_collectionXml != NULL);
  return _collectionXml;
}

AbstractTemplateCollection::AbstractTemplateCollection(WeakObjectSmartPointer<XmlElement> xe)
    : CommonTemplateCollection(xe) {
  collectionName = xe->GetStringAttribute("collectionName");
  // The base constructor has already applied the changes, so the registry gets the finished
  // content. Templates and collections share one set of names.
  TemplateLib::AddTemplate(collectionName, GetCollectionXml());
}

AbstractTemplateCollection::~AbstractTemplateCollection() noexcept(false) {
  TemplateLib::RemoveTemplate(collectionName);
}

FinalTemplateCollection::FinalTemplateCollection(WeakObjectSmartPointer<XmlElement> xe)
    : CommonTemplateCollection(xe) {
  ObjectSmartPointer<XmlElement> content = GetCollectionXml();
  // Without "foreach" the content itself is built, once; a "foreach" with no entries builds
  // nothing.
  WeakObjectSmartPointer<XmlElement> foreach = xe->GetFirstChildElement("foreach");
  if (foreach == NULL) {
    InstantiateCollection(content);
  } else {
    const bool isWhole =
        ReadChildren(foreach, ChildCount::ANY, "changes", [&](WeakObjectSmartPointer<XmlElement> changesXml) {
          // Every entry starts from the same content: one entry's changes never reach another.
          ObjectSmartPointer<XmlElement> copy(new XmlElement(content));
          // A template registers its name at each build, so the entries must make the names
          // differ: templateName="[size]Button" becomes "BigButton" under <changes size="Big"/>.
          TemplateLib::ApplyChanges(changesXml, copy);
          InstantiateCollection(copy);
        });
    if (!isWhole) {
      return;
    }
  }
  content->CheckAllVisited();
}

FinalTemplateCollection::~FinalTemplateCollection() noexcept(false) {
  // The definitions go before the content, since without "foreach" they were built from that very
  // element.
  ReleaseLastToFirst(definitions);
  _collectionXml = ObjectSmartPointer<XmlElement>();
}

void FinalTemplateCollection::InstantiateCollection(const ObjectSmartPointer<XmlElement>& xml) {
  // Whether an item of a collection is a resource list rather than a definition.
  static constexpr DataWord<bool> ITEM_WORDS[] = {{"Template", false},
                                                  {"FinalTemplateCollection", false},
                                                  {"AbstractTemplateCollection", false},
                                                  {"Resources", true}};
  // Marks left from earlier reading would hide unread parts from CheckAllVisited below.
  xml->ClearAllVisited();
  const bool isWhole = ReadChildren(
      xml, ChildCount::AT_LEAST_ONE, ITEM_WORDS, [this](WeakObjectSmartPointer<XmlElement> childXml, bool isResources) {
        ReadingContext context(childXml);
        if (isResources) {
          // A resource list is loaded at once, so no parameter may be left undefined in it.
          // Definitions skip this check, as a template may keep parameters for its users to fill.
          TemplateLib::CheckNoParameters(childXml);
          Core::resourceManager.LoadFromXml(childXml);
        } else {
          definitions.push_back(ControlFactory::CreateDefinition(childXml));
        }
      });
  if (isWhole) {
    xml->CheckAllVisited();
  }
}
