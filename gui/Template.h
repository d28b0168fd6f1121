// Template: the definition that registers a template content under its name for as long as it lives.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"
#include "gui/Definition.h"

// Built from a "Template" element (its first child element, or a copy of a base changed by
// "changes") or from a "div" element of a resource list (the div itself, without "templateName").
// The registry owns the content; the definition owns the registration.
class Template : public Definition {
 public:
  explicit Template(WeakObjectSmartPointer<XmlElement> xe);
  // Frees the name.
  ~Template() noexcept(false) override;

  std::string templateName;

 private:
  bool _isRegistered = false;  // whether the name is this template's own, to be freed
};
