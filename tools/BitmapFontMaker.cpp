// BitmapFontMaker: glyph layout, the description text and the PNG writer.
#include "BitmapFontMaker.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "GlyphPatterns.h"

namespace fontmaker {

namespace {

constexpr int MAX_DROP = 2;   // pattern rows below the baseline at most
constexpr int CELL_GAP = 1;   // transparent pixels between cells, so that filtering never mixes glyphs
constexpr uint32_t INK = 0xFFFFFFFFu;

// The columns of the pattern that hold ink.
void InkColumns(const GlyphPattern& pattern, int& first, int& last) {
  first = PATTERN_WIDTH;
  last = -1;
  for (int row = 0; row < PATTERN_ROWS; ++row) {
    for (int column = 0; column < PATTERN_WIDTH; ++column) {
      if (Inked(pattern, column, row)) {
        first = std::min(first, column);
        last = std::max(last, column);
      }
    }
  }
}

int PowerOfTwoAtLeast(int size) {
  int power = 1;
  while (power < size) {
    power *= 2;
  }
  return power;
}

// Places every cell left to right in rows from the bottom of an image width wide; answers the
// height the rows take (with one free row above the last, so that every written y is above 0).
int PlaceCells(MadeFont& font, int cellHeight, int width) {
  int x = 0, bottom = CELL_GAP;
  for (GlyphLine& glyph : font.glyphs) {
    int cellWidth = glyph.b + 2 * font.xOffset;
    if (x + cellWidth > width) {
      x = 0;
      bottom += cellHeight + CELL_GAP;
    }
    glyph.x = x;
    glyph.y = bottom;  // the cell's bottom row for now; turned into the written row below
    x += cellWidth + CELL_GAP;
  }
  return bottom + cellHeight + CELL_GAP;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
              std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  for (int row = 0; row < height; ++row) {
    // PNG rows run from the top; ours from the bottom.
    const uint32_t* source = &pixels[static_cast<size_t>(height - 1 - row) * width];
    for (int column = 0; column < width; ++column) {
      uint8_t* target = &rows[(static_cast<size_t>(row) * width + column) * 4];
      target[0] = static_cast<uint8_t>(source[column] >> 16);
      target[1] = static_cast<uint8_t>(source[column] >> 8);
      target[2] = static_cast<uint8_t>(source[column]);
      target[3] = static_cast<uint8_t>(source[column] >> 24);
    }
  }
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row) {
      png_write_row(png, &rows[static_cast<size_t>(row) * width * 4]);
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  ok = std::fclose(file) == 0 && ok;
  if (!ok) {
    error = "cannot write " + path;
  }
  return ok;
}

int InkWidth(int code, const FontStyle& style) {
  int first, last;
  InkColumns(PatternOf(code), first, last);
  return (last - first + 1) * style.scale;
}

bool InkAt(int code, int x, int y, const FontStyle& style) {
  const GlyphPattern& pattern = PatternOf(code);
  int first, last;
  InkColumns(pattern, first, last);
  if (x < 0 || y < -MAX_DROP * style.scale) {
    return false;
  }
  int column = first + x / style.scale;
  // Pattern row 6 sits on the baseline, or drop rows below it.
  int row = PATTERN_ROWS - 1 - pattern.drop - (y >= 0 ? y / style.scale : -((-y + style.scale - 1) / style.scale));
  return column <= last && Inked(pattern, column, row);
}

MadeFont MakeFont(const FontStyle& style, const std::vector<int>& codes) {
  MadeFont font;
  font.ascent = PATTERN_ROWS * style.scale;
  font.descent = MAX_DROP * style.scale;
  font.xOffset = style.xOffset;
  font.yOffset = style.yOffset;
  font.height = font.ascent + font.descent + 2 * font.yOffset;
  for (int code : codes) {
    font.glyphs.push_back(GlyphLine{code, 0, InkWidth(code, style), style.spacing, 0, 0});
  }
  // The device reads height + 2 × yOffset rows from a cell's bottom.
  const int cellHeight = font.height + 2 * font.yOffset;
  font.width = 64;
  while (PlaceCells(font, cellHeight, font.width) > font.width) {
    font.width *= 2;
  }
  font.bitmapHeight = PowerOfTwoAtLeast(PlaceCells(font, cellHeight, font.width));
  font.pixels.assign(static_cast<size_t>(font.width) * font.bitmapHeight, 0u);
  const int baseline = 2 * font.yOffset + font.descent;  // in the cell, from its bottom
  for (GlyphLine& glyph : font.glyphs) {
    const int inkLeft = glyph.x + font.xOffset;
    const int baselineRow = glyph.y + baseline;
    for (int y = -font.descent; y < font.ascent; ++y) {
      for (int x = 0; x < glyph.b; ++x) {
        if (InkAt(glyph.code, x, y, style)) {
          font.pixels[static_cast<size_t>(baselineRow + y) * font.width + inkLeft + x] = INK;
        }
      }
    }
    // Written y: the baseline row counted down from the image's top row.
    glyph.y = font.bitmapHeight - 1 - baselineRow;
  }
  return font;
}

std::string Description(const MadeFont& font) {
  std::string text = "ascent = " + std::to_string(font.ascent) + "\n" + "descent = " + std::to_string(font.descent) +
                     "\n" + "height = " + std::to_string(font.height) + "\n" + "xOffset = " +
                     std::to_string(font.xOffset) + "\n" + "yOffset = " + std::to_string(font.yOffset) + "\n" +
                     "numChars = " + std::to_string(font.glyphs.size()) + "\n";
  for (const GlyphLine& g : font.glyphs) {
    text += "char = " + std::to_string(g.code) + "; A = " + std::to_string(g.a) + "; B = " + std::to_string(g.b) +
            "; C = " + std::to_string(g.c) + "; x = " + std::to_string(g.x) + "; y = " + std::to_string(g.y) + "; \n";
  }
  return text;
}

bool WriteFontFiles(const MadeFont& font, const std::string& folder, const std::string& name, std::string& error) {
  if (!WritePng(folder + name + ".png", font.width, font.bitmapHeight, font.pixels, error)) {
    return false;
  }
  std::string path = folder + name + ".txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::string text = Description(font);
  bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = (file == nullptr || std::fclose(file) == 0) && ok;
  if (!ok) {
    error = "cannot write " + path;
  }
  return ok;
}

}  // namespace fontmaker
