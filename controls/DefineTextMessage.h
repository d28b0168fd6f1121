// DefineTextMessage: the "defineText " message of the controls that prepare a template copy.
#pragma once

#include <string>

#include "core/ObjectSmartPointer.h"
#include "core/XmlElement.h"

// keyAndValue is the rest of the message: a key in square brackets at its start, one blank right
// after the closing bracket, then the value, which may be empty and may hold blanks and brackets.
// Every text parameter of that key in copy becomes the value.
void DefineTextFromMessage(const ObjectSmartPointer<XmlElement>& copy, const std::string& keyAndValue);
