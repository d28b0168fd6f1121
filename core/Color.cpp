// Color: the "#RRGGBB[AA]" text form and channel blending.
#include "core/Color.h"

#include "core/AssertOrReturn.h"
#include "core/Int.h"
#include "core/Math.h"

namespace {
uint8_t Pair(const std::string& value, std::size_t position) {
  return static_cast<uint8_t>(Int::ParseHex(value.substr(position, 2)));
}
}  // namespace

Color Color::Parse(const std::string& value) {
  if (value.size() == 7) {
    AssertOrReturn(value[0] == '#', Color(255, 255, 255, 255));
    return Color(Pair(value, 1), Pair(value, 3), Pair(value, 5), 255);
  }
  if (value.size() == 9) {
    AssertOrReturn(value[0] == '#', Color(255, 255, 255, 255));
    return Color(Pair(value, 1), Pair(value, 3), Pair(value, 5), Pair(value, 7));
  }
  AssertOrReturn(false, Color(255, 255, 255, 255));
}

int LerpColorChannel(uint8_t from, uint8_t to, float t) { return static_cast<int>(math::lerp(unsigned(from), unsigned(to), t)); }
