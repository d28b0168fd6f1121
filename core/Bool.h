// Bool: the strict text forms of truth values.
#pragma once

#include <string>

class Bool {
 public:
  // "true" or "false".
  static std::string ToString(bool value);
  // Exactly "true" or "false"; anything else is a data error that names the text.
  static bool Parse(const std::string& image);
  // Exactly "1" or "0"; anything else is a data error that names the text.
  static bool ParseDigit(const std::string& image);
};
