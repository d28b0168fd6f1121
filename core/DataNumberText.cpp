// A number as a data file would write it.
#include "core/DataNumberText.h"

#include <cstdio>

#include "core/Int.h"

std::string DataNumberText(int value) { return Int::ToString(value); }

std::string DataNumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}
