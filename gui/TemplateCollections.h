// Template collections: families of templates and resource lists declared once and built per set of changes.
#pragma once

#include <string>
#include <vector>

#include "gui/Definition.h"

// The collection content is a "base" element whose child elements are the items: a "base" with items
// of its own, or a copy of a registered collection, after the collection's own "changes".
class CommonTemplateCollection : public Definition {
 public:
  explicit CommonTemplateCollection(WeakObjectSmartPointer<XmlElement> xe);
  ~CommonTemplateCollection() noexcept(false) override = default;

  ObjectSmartPointer<XmlElement> GetCollectionXml();

 protected:
  ObjectSmartPointer<XmlElement> _collectionXml;  // owned
};

// Registers its content under "collectionName" for its lifetime; builds nothing.
class AbstractTemplateCollection : public CommonTemplateCollection {
 public:
  explicit AbstractTemplateCollection(WeakObjectSmartPointer<XmlElement> xe);
  ~AbstractTemplateCollection() noexcept(false) override;

  std::string collectionName;
};

// Builds its items once, or once per "changes" of "foreach", each time from a fresh copy of the content.
class FinalTemplateCollection : public CommonTemplateCollection {
 public:
  explicit FinalTemplateCollection(WeakObjectSmartPointer<XmlElement> xe);
  // Releases the built definitions from the last to the first.
  ~FinalTemplateCollection() noexcept(false) override;

  // Builds every item of one content: templates and collections become definitions, resource lists load.
  void InstantiateCollection(const ObjectSmartPointer<XmlElement>& xml);

  std::vector<ObjectSmartPointer<Definition>> definitions;  // owned, in the order built
};
