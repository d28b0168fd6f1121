// GlyphPatterns: our own 5 × 7 pixel pattern of every printable ASCII character but the blank.
#pragma once

#include <cstdint>

namespace fontmaker {

constexpr int PATTERN_WIDTH = 5;
constexpr int PATTERN_ROWS = 7;
constexpr int FIRST_CODE = 33;
constexpr int LAST_CODE = 126;

struct GlyphPattern {
  char code;
  uint8_t rows[PATTERN_ROWS];  // top row first; bit 4 is the leftmost column
  int drop;                    // rows the pattern reaches below the baseline
};

// The pattern of a code from FIRST_CODE to LAST_CODE.
const GlyphPattern& PatternOf(int code);

}  // namespace fontmaker
