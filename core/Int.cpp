// Int: strict parsing that accepts each value in exactly one decimal form.
#include "core/Int.h"

#include <cstdint>

#include "core/AssertOrReturn.h"

std::string Int::ToString(int value) { return std::to_string(value); }

int Int::Parse(const std::string& image) {
  std::string::const_iterator i = image.begin();
  // A text out of form names itself and the one form an int has; digits beyond the range name the range.
  const auto notAnInt = [&image]() {
    ReportError("\"" + image + "\" is not an int: an int is written as an optional \"-\" and digits, without a "
                "leading zero, a plus sign or blanks");
    // When ReportError returns, the caller gets 0, the same value that the text "0" gives.
    return 0;
  };
  const auto outOfRange = [&image]() {
    ReportError("\"" + image + "\" is out of the range of an int: it must be between " + ToString(MIN_VALUE) +
                " and " + ToString(MAX_VALUE));
    return 0;
  };
  if (i == image.end()) {
    return notAnInt();
  }
  int value = 0;
  if (*i == '-') {
    ++i;
    // A lone "-" stops here, and so do "-0" and "-05", so zero has no signed form.
    if (i == image.end() || !('1' <= *i && *i <= '9')) {
      return notAnInt();
    }
    // The value is built up as a negative number because the magnitude of MIN_VALUE does not fit
    // in an int.
    value = -(*i - '0');
    for (++i; i != image.end(); ++i) {
      if (!('0' <= *i && *i <= '9')) {
        return notAnInt();
      }
      int d = *i - '0';
      // Tested before the multiplication, which could overflow. With -214748364 so far, a next
      // digit 8 gives the limit -214748364 and passes, ending at MIN_VALUE; a 9 gives -214748363
      // and is refused.
      if (value < (MIN_VALUE + d) / 10) {
        return outOfRange();
      }
      value = value * 10 - d;
    }
  } else if (*i != '0') {
    // A text starting with '0' enters neither branch and keeps value 0, so the comparison at the
    // end accepts "0" and refuses "07".
    if (!('1' <= *i && *i <= '9')) {
      return notAnInt();
    }
    value = *i - '0';
    for (++i; i != image.end(); ++i) {
      if (!('0' <= *i && *i <= '9')) {
        return notAnInt();
      }
      int d = *i - '0';
      // The mirror of the negative check: after 214748364 a 7 still fits and gives MAX_VALUE, an 8
      // does not.
      if (value > (MAX_VALUE - d) / 10) {
        return outOfRange();
      }
      value = value * 10 + d;
    }
  }
  // Rejects "0" followed by anything, the only way left to write a value twice.
  if (image != ToString(value)) {
    return notAnInt();
  }
  return value;
}

std::string Int::ToHexString(int value) {
  std::string answer(8, '0');
  for (int position = 7; position >= 0; --position) {
    answer[position] = HexDigit(value & 0xF);
    value >>= 4;
  }
  // The right shift copies the sign bit, so after eight shifts a non-negative value has become 0
  // and a negative one -1.
  AssertOrReturn(value == 0 || value == -1, answer);
  return answer;
}

int Int::ParseHex(const std::string& image) {
  const auto notHex = [&image]() {
    ReportError("\"" + image + "\" is not a hexadecimal number: 1 to 8 significant digits 0 to 9, a to f or A to F, "
                "without a prefix");
    return 0;
  };
  std::string::const_iterator i = image.begin();
  if (i == image.end()) {
    return notHex();
  }
  uint32_t value = 0;
  for (; i != image.end(); ++i) {
    // A ninth significant digit would push the top four bits out. Leading zeros leave value at 0,
    // so they pass in any number.
    if ((value & 0xF0000000) != 0) {
      return notHex();
    }
    uint32_t digit;
    if ('0' <= *i && *i <= '9') {
      digit = *i - '0';
    } else if ('a' <= *i && *i <= 'f') {
      digit = *i - 'a' + 10;
    } else if ('A' <= *i && *i <= 'F') {
      digit = *i - 'A' + 10;
    } else {
      return notHex();
    }
    value = value * 16 + digit;
  }
  // Patterns from 80000000 up come back as negative ints, "FFFFFFFF" as -1, which reverses
  // ToHexString.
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
