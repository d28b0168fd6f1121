// The depth of the nested building of data.
#include "core/NestingLevel.h"

#include <string>

#include "core/AssertionFailed.h"

int NestingLevel::_levels = 0;

bool NestingLevel::IsTooDeep() const {
  if (_levels <= MAX_LEVELS) {
    return false;
  }
  ReportError("Controls, definitions or texts nest more than " + std::to_string(MAX_LEVELS) +
              " levels deep, as when a template or a file builds itself");
  return true;
}
