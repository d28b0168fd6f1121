// Bool: exactly one text per value.
#include "core/Bool.h"

#include "core/AssertionFailed.h"

// Converts truth values to and from text by exact comparison, so "True" or an empty string goes to
// ReportError.
std::string Bool::ToString(bool value) { return value ? "true" : "false"; }

bool Bool::Parse(const std::string& image) {
  if (image == "true") {
    return true;
  }
  if (image == "false") {
    return false;
  }
  ReportError("\"" + image + "\" is not a bool: a bool is \"true\" or \"false\"");
  // Reached only when the report returns, during unwinding.
  return false;
}

bool Bool::ParseDigit(const std::string& image) {
  if (image == "1") {
    return true;
  }
  if (image == "0") {
    return false;
  }
  ReportError("\"" + image + "\" is not a 0/1 flag: a flag is \"1\" or \"0\"");
  return false;
}
