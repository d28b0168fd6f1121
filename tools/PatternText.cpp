// PatternText: finding the glyph of a line of text under a pixel, and the glyph's dot.
#include "PatternText.h"

#include <cstring>

namespace samples {

// Decides whether text inks a given pixel: TextInk finds the letter whose cell holds the pixel,
// and GlyphInk turns the offset within it into a dot of the pattern.
bool GlyphInk(const fontmaker::GlyphPattern& pattern, int scale, int left, int bottom, int x, int y) {
  const int column = (x - left) / scale;
  const int rowFromBottom = (y - bottom) / scale;
  // Division truncates toward zero, so a pixel just left of the glyph could give column 0; x and y
  // are therefore tested themselves.
  if (x < left || y < bottom || column >= fontmaker::PATTERN_WIDTH || rowFromBottom >= fontmaker::PATTERN_ROWS) {
    return false;
  }
  return fontmaker::Inked(pattern, column, fontmaker::PATTERN_ROWS - 1 - rowFromBottom);
}

bool TextInk(const char* text, int width, int scale, int bottom, int x, int y) {
  const int advance = (fontmaker::PATTERN_WIDTH + PATTERN_LETTER_GAP) * scale;
  // The last letter has no gap after it.
  const int textWidth = static_cast<int>(std::strlen(text)) * advance - PATTERN_LETTER_GAP * scale;
  const int left = (width - textWidth) / 2;
  if (x < left || x >= left + textWidth) {
    return false;
  }
  const int letter = (x - left) / advance;
  if (text[letter] == ' ') {
    return false;
  }
  const fontmaker::GlyphPattern& pattern = fontmaker::PatternOf(text[letter]);
  return GlyphInk(pattern, scale, left + letter * advance, bottom - pattern.drop * scale, x, y);
}

}  // namespace samples
