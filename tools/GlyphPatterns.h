// GlyphPatterns: our own 5 × 7 pixel pattern of every printable ASCII character but the blank, and of the
// Cyrillic alphabet at its windows-1251 bytes (А..я at 0xC0..0xFF, Ё at 0xA8, ё at 0xB8).
#pragma once

#include <cstdint>
#include <vector>

namespace fontmaker {

constexpr int PATTERN_WIDTH = 5;
constexpr int PATTERN_ROWS = 7;
// The ASCII part: every code from the first to the last has a pattern.
constexpr int FIRST_CODE = 33;
constexpr int LAST_CODE = 126;

struct GlyphPattern {
  int code;                    // the byte in the engine's code page, windows-1251
  uint8_t rows[PATTERN_ROWS];  // top row first; bit 4 is the leftmost column
  int drop;                    // rows the pattern reaches below the baseline
};

// Every code that has a pattern, ascending.
const std::vector<int>& GlyphCodes();
// FIRST_CODE to LAST_CODE: the printable ASCII part alone.
const std::vector<int>& AsciiCodes();

// The pattern of a code of GlyphCodes; std::out_of_range for any other.
const GlyphPattern& PatternOf(int code);

// Whether the pattern inks its dot at column (0 leftmost) and row (0 the top); false outside it.
bool Inked(const GlyphPattern& pattern, int column, int row);

}  // namespace fontmaker
