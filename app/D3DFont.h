// D3DFont: the render device's form of one font, its metrics and texture coordinates per character code.
#pragma once

#include <memory>

#include "app/OldTexture.h"

// One per font name in the device's map; an alias is a copy that shares the glyph texture.
struct D3DFont {
  static constexpr int CODES = 256;

  std::shared_ptr<OldTexture> texture;  // the bitmap font's glyph texture
  int height = 0;                       // ascent + descent + 2 × yOffset
  int track = 0;                        // extra advance after every character
  int yOffset = 0;
  int descent = 0;                      // below the baseline, yOffset + descent over the cell's bottom
  int spaceWidth = 0;                   // height / 4; code 32 advances by this plus track
  bool isCharSet[CODES] = {};
  int A[CODES] = {};                    // advance before the glyph
  int B[CODES] = {};                    // glyph width
  int C[CODES] = {};                    // advance after the glyph
  float uLeft[CODES] = {};
  float uRight[CODES] = {};
  float vLower[CODES] = {};
  float vUpper[CODES] = {};
};

// Where one visible glyph of a text lies: pen left and right of the glyph, 0 and the font height.
struct CharExtent {
  float left, right, bottom, top;
};
