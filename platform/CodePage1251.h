// CodePage1251: the one table from Unicode to the engine's 8-bit code page, windows-1251.
#pragma once

#include <cstdint>

namespace platform {

// The one byte windows-1251 leaves undefined. Typed text posts it as the character for anything the
// code page cannot hold, so that a text field can refuse it where the player sees and hears it,
// instead of the letter vanishing on its way; no text of the code page ever holds it.
constexpr unsigned char NOT_IN_CODE_PAGE = 0x98;

// The windows-1251 byte of a Unicode character; false for a character outside that code page.
bool ToWindows1251(uint32_t character, unsigned char& byte);

}  // namespace platform
