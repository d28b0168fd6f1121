// Float: text forms that are independent of the C library's exponent width and of the locale.
#include "core/Float.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "platform/FloatBits.h"

namespace {

const char* const EXACT_SEPARATOR = "/0x";

// Widens a two-digit exponent ("e+05") to the three digits of the stored form ("e+005").
std::string WidenExponent(std::string text) {
  std::size_t e = text.find('e');
  if (e == std::string::npos || e + 1 >= text.size()) {
    return text;  // not a finite number: the library's own text
  }
  std::size_t digits = e + 2;
  while (text.size() - digits < 3) {
    text.insert(digits, 1, '0');
  }
  return text;
}

// The report of a text that is no float; 0 when the reporter returns.
float NotAFloat(const std::string& image) {
  ReportError("\"" + image + "\" is not a float: a float is written as an optional \"-\", digits, \".\" and digits, "
              "at most 7 digits in all, or in the stored form \"<decimal>/0x<bits>\"");
  return 0.0f;
}

// Whether text is what Int::ParseHex reads: 1 to 8 significant hexadecimal digits.
bool IsHexBits(const std::string& text) {
  const std::size_t significant = text.find_first_not_of('0');
  return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
         (significant == std::string::npos || text.size() - significant <= 8);
}

}  // namespace

std::string Float::ToStringE(float value) {
  // to_chars rounds the exact binary value as "%e" does, but never consults the locale.
  // The failure texts are those of a "%e" print into buffer: the formatted form must fit in it.
  char buffer[32];
  std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::scientific, 6);
  if (result.ec != std::errc()) {
    ::AssertionFailed("Assertion failed", "sprintf(buffer, \"%e\", value) < sizeof(buffer)", __FILE__, __LINE__);
    return std::string();
  }
  std::string text = WidenExponent(std::string(buffer, result.ptr));
  if (text.size() >= sizeof(buffer)) {
    ::AssertionFailed("Assertion failed", "sprintf(buffer, \"%e\", value) < sizeof(buffer)", __FILE__, __LINE__);
  }
  return text;
}

std::string Float::ToString(float value) {
  return ToStringE(value) + EXACT_SEPARATOR + Int::ToHexString(static_cast<int>(BitsOf(value)));
}

float Float::Parse(const std::string& image) {
  std::size_t separator = image.find(EXACT_SEPARATOR);
  if (separator == std::string::npos) {
    return ParseDecimal(image);
  }
  std::string floatImage = image.substr(0, separator);
  const std::string bits = image.substr(separator + 3);
  if (!IsHexBits(bits)) {
    return NotAFloat(image);
  }
  float value = FromBits(static_cast<uint32_t>(Int::ParseHex(bits)));
  // Stored floats are finite: an infinity or a NaN slips past range checks that compare it and ends the
  // game in the first operation that traps.
  if (!std::isfinite(value)) {
    ReportError("\"" + image + "\" is not a float: its bits are not a finite number");
    return 0.0f;
  }
  if (floatImage != ToStringE(value)) {
    ReportError("\"" + image + "\" is not a float: its decimal part is not the one of its bits, " + ToStringE(value));
    return 0.0f;
  }
  return value;
}

float Float::ParseDecimal(const std::string& image) {
  const auto isDigit = [](char c) { return '0' <= c && c <= '9'; };
  std::string::const_iterator i = image.begin();
  bool negative = false;
  if (i != image.end() && *i == '-') {
    negative = true;
    ++i;
  }
  if (i == image.end() || !isDigit(*i)) {
    return NotAFloat(image);
  }
  int32_t mantissa = *i - '0';
  int nDigits = 1;
  for (++i; i != image.end() && isDigit(*i); ++i) {
    mantissa = mantissa * 10 + (*i - '0');
    if (++nDigits > 7) {
      return NotAFloat(image);
    }
  }
  if (i == image.end() || *i != '.' || ++i == image.end() || !isDigit(*i)) {
    return NotAFloat(image);
  }
  int32_t divisor = 1;
  for (; i != image.end() && isDigit(*i); ++i) {
    mantissa = mantissa * 10 + (*i - '0');
    divisor *= 10;
    if (++nDigits > 7) {
      return NotAFloat(image);
    }
  }
  if (i != image.end()) {
    return NotAFloat(image);
  }
  // Both are exact integers below 2^24, so one float division rounds the quotient once.
  float answer = static_cast<float>(mantissa) / static_cast<float>(divisor);
  if (negative) {
    if (answer == 0.0f) {
      ReportError("\"" + image + "\" is not a float: zero is written without a minus sign");
      return 0.0f;
    }
    answer = -answer;
  }
  return answer;
}

uint32_t Float::BitsOf(float value) { return platform::BitsOfFloat(value); }

float Float::FromBits(uint32_t bits) { return platform::FloatFromBits(bits); }
