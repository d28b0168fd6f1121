// Int: the strict decimal and hexadecimal text forms of 32-bit integers.
#pragma once

#include <string>

class Int {
 public:
  static constexpr int MAX_VALUE = 2147483647;
  static constexpr int MIN_VALUE = -2147483647 - 1;

  // "-" for a negative value, then the digits without leading zeros.
  static std::string ToString(int value);
  // Accepts exactly the texts that ToString writes; anything else is a data error that names the text.
  static int Parse(const std::string& image);
  // Exactly 8 upper-case digits of the 32-bit pattern.
  static std::string ToHexString(int value);
  // 1 to 8 significant hexadecimal digits of either case, no prefix; leading zeros allowed. Anything
  // else is a data error that names the text.
  static int ParseHex(const std::string& image);
  // '0'..'9', 'A'..'F' for 0..15.
  static char HexDigit(int digit);
};
