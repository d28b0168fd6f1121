// Int: strict parsing that accepts each value in exactly one decimal form.
#include "core/Int.h"

#include <cstdint>

#include "core/AssertOrReturn.h"

std::string Int::ToString(int value) { return std::to_string(value); }

int Int::Parse(const std::string& image) {
  std::string::const_iterator i = image.begin();
  AssertOrReturn(i != image.end(), 0);
  int value = 0;
  if (*i == '-') {
    ++i;
    AssertOrReturn(i != image.end(), 0);
    AssertOrReturn('1' <= *i && *i <= '9', 0);
    value = -(*i - '0');
    for (++i; i != image.end(); ++i) {
      AssertOrReturn('0' <= *i && *i <= '9', 0);
      int d = *i - '0';
      AssertOrReturn(value >= (MIN_VALUE + d) / 10, 0);
      value = value * 10 - d;
    }
  } else if (*i != '0') {
    AssertOrReturn('1' <= *i && *i <= '9', 0);
    value = *i - '0';
    for (++i; i != image.end(); ++i) {
      AssertOrReturn('0' <= *i && *i <= '9', 0);
      int d = *i - '0';
      AssertOrReturn(value <= (MAX_VALUE - d) / 10, 0);
      value = value * 10 + d;
    }
  }
  // Rejects "0" followed by anything, the only way left to write a value twice.
  AssertOrReturn(image == ToString(value), 0);
  return value;
}

std::string Int::ToHexString(int value) {
  std::string answer(8, '0');
  for (int position = 7; position >= 0; --position) {
    answer[position] = HexDigit(value & 0xF);
    value >>= 4;
  }
  AssertOrReturn(value == 0 || value == -1, answer);
  return answer;
}

int Int::ParseHex(const std::string& image) {
  std::string::const_iterator i = image.begin();
  AssertOrReturn(i != image.end(), 0);
  uint32_t value = 0;
  for (; i != image.end(); ++i) {
    AssertOrReturn((value & 0xF0000000) == 0, 0);
    uint32_t digit;
    if ('0' <= *i && *i <= '9') {
      digit = *i - '0';
    } else if ('a' <= *i && *i <= 'f') {
      digit = *i - 'a' + 10;
    } else if ('A' <= *i && *i <= 'F') {
      digit = *i - 'A' + 10;
    } else {
      AssertOrReturn(false, 0);
    }
    value = value * 16 + digit;
  }
  return static_cast<int>(value);
}

char Int::HexDigit(int digit) {
  if (0 <= digit && digit <= 9) {
    return static_cast<char>('0' + digit);
  }
  if (10 <= digit && digit <= 15) {
    return static_cast<char>('A' + digit - 10);
  }
  AssertOrReturn(false, '0');
}
