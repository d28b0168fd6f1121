// A number as a data file would write it.
#include "core/DataNumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Int.h"

std::string DataNumberText(int value) { return Int::ToString(value); }

namespace {

// Whole numbers below this are written in full when six digits do not give them.
constexpr double WHOLE_IN_FULL = 1e15;

// The "%g" text of value with six digits when it reads back as value; else a whole number in full;
// else the "%g" text with the fewest more digits that reads back. A value no text reads back as (a
// NaN) is written with all the digits a double has.
template <typename T>
std::string ShortestText(T value, T (*read)(const char*, char**)) {
  char text[32];
  const double number = static_cast<double>(value);
  std::snprintf(text, sizeof text, "%g", number);
  if (read(text, nullptr) == value) {
    return text;
  }
  if (std::fabs(number) < WHOLE_IN_FULL && number == std::trunc(number)) {
    std::snprintf(text, sizeof text, "%.0f", number);
    return text;
  }
  for (int digits = 7; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, number);
    if (read(text, nullptr) == value) {
      break;
    }
  }
  return text;
}

}  // namespace

std::string DataNumberText(float value) { return ShortestText(value, &std::strtof); }

std::string DataNumberText(double value) { return ShortestText(value, &std::strtod); }
