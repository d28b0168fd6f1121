// Character classes of the XML grammar and the check of element and attribute names.
#pragma once

#include <string>

namespace XmlUtil {

// TAB, LF and every byte from 32 to 255; CR and the other control bytes are no characters.
inline bool IsChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 || u == 9 || u == 10;
}

// A-Z, a-z, '_' and ':'; names are ASCII.
inline bool IsFirstNameLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

// The first-name letters and 0-9, '-' and '.'.
inline bool IsSecondNameLetter(char c) {
  return IsFirstNameLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Asserts that the name is not empty, begins with a first-name letter and goes on with second-name letters.
void CheckName(const std::string& name);

// The text with its markup characters (&, <, >, " and ') written as entities, so that it stays text
// inside an element or an attribute of XML built as a string; plain text comes back unchanged.
std::string EscapeText(const std::string& text);

}  // namespace XmlUtil
