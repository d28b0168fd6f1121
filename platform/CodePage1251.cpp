// CodePage1251: ASCII and the Cyrillic block map by offset; the rest of the upper half by its table.
#include "platform/CodePage1251.h"

namespace platform {

namespace {

// Unicode of the bytes 0x80..0xBF; 0 marks the one byte the code page leaves undefined.
constexpr uint16_t UPPER_HALF[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

static_assert(UPPER_HALF[NOT_IN_CODE_PAGE - 0x80] == 0, "the refusal byte is the undefined one");

// А (U+0410) .. я (U+044F) are the bytes 0xC0..0xFF in alphabetical order.
constexpr uint32_t CYRILLIC_FIRST = 0x0410;
constexpr uint32_t CYRILLIC_LAST = 0x044F;
constexpr unsigned char CYRILLIC_FIRST_BYTE = 0xC0;

}  // namespace

bool ToWindows1251(uint32_t character, unsigned char& byte) {
  if (character < 0x80) {
    byte = static_cast<unsigned char>(character);
    return true;
  }
  if (character >= CYRILLIC_FIRST && character <= CYRILLIC_LAST) {
    byte = static_cast<unsigned char>(CYRILLIC_FIRST_BYTE + (character - CYRILLIC_FIRST));
    return true;
  }
  for (int i = 0; i < 64; ++i) {
    if (UPPER_HALF[i] != 0 && UPPER_HALF[i] == character) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

}  // namespace platform
