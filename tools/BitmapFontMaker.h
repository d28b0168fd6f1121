// BitmapFontMaker: lays our glyph patterns out in a power-of-two glyph image and writes the font's two files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GlyphPatterns.h"

namespace fontmaker {

// How the patterns become a font.
struct FontStyle {
  int scale = 1;     // pixels per pattern pixel
  int xOffset = 1;   // transparent columns on each side of a glyph's cell
  int yOffset = 0;   // as the description's yOffset
  int spacing = 1;   // the written C: advance after the ink
};

// One glyph as written to the description.
struct GlyphLine {
  int code, a, b, c, x, y;
};

struct MadeFont {
  int ascent = 0, descent = 0, height = 0, xOffset = 0, yOffset = 0;
  int width = 0, bitmapHeight = 0;  // the image, powers of two
  std::vector<uint32_t> pixels;     // 0xAARRGGBB, bottom row first: white ink on transparent black
  std::vector<GlyphLine> glyphs;    // the codes asked for, ascending
};

// Whether the glyph of code has ink at column x from its ink's left edge and row y above its
// baseline (negative below it), in pixels of the made font.
bool InkAt(int code, int x, int y, const FontStyle& style);
// The ink width of the glyph in pixels (the written B).
int InkWidth(int code, const FontStyle& style);

// The glyphs of the given codes, each of which has a pattern (GlyphPatterns.h), ascending.
MadeFont MakeFont(const FontStyle& style, const std::vector<int>& codes = GlyphCodes());

// The text description: six header lines, then one line per glyph.
std::string Description(const MadeFont& font);

// Writes an RGBA PNG of 0xAARRGGBB pixels given bottom row first; false with a message on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
              std::string& error);

// Writes folder + name + ".png" and ".txt"; false with a message when a file cannot be written.
bool WriteFontFiles(const MadeFont& font, const std::string& folder, const std::string& name, std::string& error);

}  // namespace fontmaker
