// Bool: exactly one text per value.
#include "core/Bool.h"

#include "core/AssertOrReturn.h"

std::string Bool::ToString(bool value) { return value ? "true" : "false"; }

bool Bool::Parse(const std::string& image) {
  if (image == "true") {
    return true;
  }
  if (image == "false") {
    return false;
  }
  AssertOrReturn(false, false);
}

bool Bool::ParseDigit(const std::string& image) {
  if (image == "1") {
    return true;
  }
  if (image == "0") {
    return false;
  }
  AssertOrReturn(false, false);
}
