// PatternText: letters and lines of text drawn in pictures from our own glyph patterns, enlarged.
#pragma once

#include "GlyphPatterns.h"

namespace samples {

// Pattern dots between the letters of a line of text.
constexpr int PATTERN_LETTER_GAP = 2;

// Whether the pattern, each dot scale pixels square and its bottom-left corner at (left, bottom), inks
// pixel (x, y).
bool GlyphInk(const fontmaker::GlyphPattern& pattern, int scale, int left, int bottom, int x, int y);

// Whether the text, each dot of its patterns scale pixels square, centred across a picture width pixels
// wide with its baseline at bottom, inks pixel (x, y); a letter's drop reaches below the baseline.
bool TextInk(const char* text, int width, int scale, int bottom, int x, int y);

}  // namespace samples
