// The checks of values that a data file gives.
#include "core/DataChecks.h"

#include "core/AssertionFailed.h"
#include "core/Int.h"

bool InDataRangeAt(const std::string& name, int value, int low, int high, const char* file, int line) {
  if (low <= value && value <= high) {
    return true;
  }
  CheckFailed("Error",
              name + " " + Int::ToString(value) + " is out of its range, " + Int::ToString(low) + " to " +
                  Int::ToString(high),
              file, line);
  return false;
}

void ReportUnknownWordAt(const std::string& name, const std::string& value, const std::string& choices,
                         const char* file, int line) {
  CheckFailed("Error", name + " \"" + value + "\" is none of " + choices, file, line);
}
