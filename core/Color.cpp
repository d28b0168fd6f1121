// Color: the "#RRGGBB[AA]" text form and channel blending.
#include "core/Color.h"

#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "core/Math.h"

namespace {
// Reads a colour by checking the whole text first and then cutting it into two-digit pairs, so
// Pair is given only hexadecimal digits.
uint8_t Pair(const std::string& value, std::size_t position) {
  return static_cast<uint8_t>(Int::ParseHex(value.substr(position, 2)));
}
}  // namespace

Color Color::Parse(const std::string& value) {
  const bool isColor = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                       value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
  if (!isColor) {
    ReportError("\"" + value +
                "\" is not a colour: a colour is \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal digits");
    return Color(255, 255, 255, 255);
  }
  // The pairs start after the '#': "#FF800040" gives red 255, green 128, blue 0 and alpha 64,
  // while "#FF8000" gets alpha 255.
  return Color(Pair(value, 1), Pair(value, 3), Pair(value, 5), value.size() == 9 ? Pair(value, 7) : 255);
}

int LerpColorChannel(uint8_t from, uint8_t to, float t) { return static_cast<int>(math::lerp(unsigned(from), unsigned(to), t)); }
