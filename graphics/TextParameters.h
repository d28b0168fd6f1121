// TextParameters: the check of the text parameters a copied element holds before they are filled in.
#pragma once

#include <string>
#include <vector>

#include "core/XmlElement.h"

// Whether each of the required parameters ("[name]") stands somewhere in an attribute value or a text
// of the element or below it, and no other square bracket does but those of the allowed ones. Else a
// data error names what owner lacks or holds besides, under the element's place; the template
// reader's own checks then meet only parameters it can fill in.
bool HoldsTextParameters(WeakObjectSmartPointer<XmlElement> element, const std::vector<std::string>& required,
                         const std::vector<std::string>& allowed, const std::string& owner);
