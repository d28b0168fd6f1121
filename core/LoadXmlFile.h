// Loading settings files read loosely, and reading their root's attributes with defaults.
#pragma once

#include <string>

#include "core/XmlDocumentRead.h"

// The document of the file (with ".bak" recovery), its whole tree marked as read.
ObjectSmartPointer<XmlDocument> LoadXmlFile(const std::string& fileName);

// The root's attribute, or the default when the root lacks it; a malformed value fails.
float GetRootFloatAttributeOrDef(ObjectSmartPointer<XmlDocument>& document, const std::string& name, float defaultValue);
int GetRootIntAttributeOrDef(ObjectSmartPointer<XmlDocument>& document, const std::string& name, int defaultValue);
