// TemplateReader: the template work that resource lists and texture sets need from the layer that owns templates.
#pragma once

#include <string>

#include "core/Installed.h"
#include "core/Object.h"
#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// The templates live above this layer; the layer that owns them installs its reader at start-up, and
// a list or a texture set that needs it fails its check while none is installed.
class TemplateReader {
 public:
  virtual ~TemplateReader() = default;

  // The definition a "div" of a strings section makes; it registers the template for as long as it lives.
  virtual ObjectSmartPointer<Object> ReadDefinition(WeakObjectSmartPointer<XmlElement> xe) = 0;
  // Replaces every occurrence of the text parameter what below where by value; one must exist.
  virtual void DefineText(const ObjectSmartPointer<XmlElement>& where, const std::string& what,
                          const std::string& value) = 0;
  // No parameter is left below xml, except one "[frameId]" per attribute value.
  virtual void CheckNoParameters(WeakObjectSmartPointer<XmlElement> xml) = 0;
};

// The reader is not owned; null removes it.
inline void SetTemplateReader(TemplateReader* reader) { Installed<TemplateReader>::Set(reader); }
// The installed reader; a failed check while none is.
inline TemplateReader& GetTemplateReader() { return Installed<TemplateReader>::Required(); }
