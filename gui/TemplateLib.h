// TemplateLib: the registry of template contents by name, and the operations that fill their parameters.
#pragma once

#include <map>
#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// Parameters inside template content: an element parameter is an empty element named "_name_"; a
// text parameter is "[name]" inside an attribute value or a text. "[frameId]" alone may stay in the
// attribute values of XML that is about to be built (a texture-set animation fills it).
// A registered content is never changed: whatever changes XML works on a copy (CopyTemplate).
class TemplateLib {
 public:
  TemplateLib() = delete;

  // Whether name is a well-formed element parameter; a name that begins or ends with "_" without
  // being one fails.
  static bool IsElementParameter(const std::string& name);
  // Whether text is exactly one "[name]"; a text with a bracket in any other form fails.
  static bool IsTextParameter(const std::string& text);

  // Registers content under a new name without brackets, after checking its parameter syntax, and
  // advances the loading screen by one step. The content counts as read from now on.
  static void AddTemplate(const std::string& templateName, ObjectSmartPointer<XmlElement> content);
  // The name must be registered; it is free again afterwards. The content goes with it, also when a
  // build from it that a failure cut short left parts of it unread.
  static void RemoveTemplate(const std::string& templateName);
  // The shared content, to be read only; an unknown name is a data error.
  static WeakObjectSmartPointer<XmlElement> GetTemplate(const std::string& templateName);
  // A new deep copy of the content, owned by the caller.
  static ObjectSmartPointer<XmlElement> CopyTemplate(const std::string& templateName);

  // Element parameters are empty and brackets come in pairs with a name between them.
  static void CheckTemplateXml(WeakObjectSmartPointer<XmlElement> xe);
  // Replaces every occurrence of what below where in one pass, left to right; an inserted value is
  // never examined again. The "template" attribute of a "defineText" element is left alone. At
  // least one occurrence must exist.
  static void DefineText(const ObjectSmartPointer<XmlElement>& where, const std::string& what, const std::string& value);
  // Replaces every element named what below where by a deep copy of its own of by; the copies are
  // not searched. At least one occurrence must exist.
  static void DefineElement(WeakObjectSmartPointer<XmlElement> where, const std::string& what,
                            WeakObjectSmartPointer<XmlElement> by);
  // Drops every element named what below where, with everything inside it; at least one must exist.
  static void RemoveElementParameter(WeakObjectSmartPointer<XmlElement> where, const std::string& what);
  // Applies a "changes" element (its attributes, then its children in order, nested changes in their
  // place) to where; a null changes does nothing.
  static void ApplyChanges(WeakObjectSmartPointer<XmlElement> changes, const ObjectSmartPointer<XmlElement>& where);
  // No element parameter and no text parameter is left, except one "[frameId]" per attribute value.
  static void CheckNoParameters(WeakObjectSmartPointer<XmlElement> xml);

  // Every registered content by its exact name.
  static std::map<std::string, ObjectSmartPointer<XmlElement>> _allTemplates;
};
