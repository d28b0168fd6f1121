// Float: the exact stored text form of floats (decimal part plus bit pattern) and the short form.
#pragma once

#include <cstdint>
#include <string>

class Float {
 public:
  // The value as a double in the C "%e" form with a three-digit exponent ("5.000000e-001"),
  // whatever the C library and the locale would write.
  static std::string ToStringE(float value);
  // ToStringE, "/0x", then the 8 hexadecimal digits of the bit pattern: reads back bit for bit.
  static std::string ToString(float value);
  // The exact form when the text holds "/0x" (the bits must be a finite number and the decimal part
  // must match them), otherwise the short form "[-]digits.digits" with at most 7 digits; anything else
  // is a data error that names the text.
  static float Parse(const std::string& image);
  // The IEEE bit pattern of a float, and the float of a bit pattern.
  static uint32_t BitsOf(float value);
  static float FromBits(uint32_t bits);

 private:
  static float ParseDecimal(const std::string& image);
};
