// The IEEE bit pattern of a float and back, for files and device states that carry floats as 32-bit words.
#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

static_assert(sizeof(float) == sizeof(uint32_t), "a float is a 32-bit IEEE single");

inline uint32_t BitsOfFloat(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float FloatFromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace platform
