// TextBoxListener: told of every text the render device prints, with its glyphs' box on the screen.
#pragma once

#include <string>
#include <vector>

// Screen pixels of the logical 800x600 screen, origin at the lower left, y up.
struct TextBox {
  float left, bottom, right, top;
};

// Registered with the device by a layer above it (a developer check), so that the device, which places
// every glyph, need not know who asks.
class TextBoxListener {
 public:
  virtual ~TextBoxListener() = default;
  // box: from the first glyph's left to the last glyph's right, and from the base of the font's cell to
  // its height, through the current world transform. bodies: each glyph's, from its left to its right
  // and from the baseline to the ascent, through the same transform (descenders are left out). clipped:
  // clip planes were on, so what left a rectangle of theirs was cut away and never drawn.
  virtual void TextPrinted(const std::string& text, const TextBox& box, const std::vector<TextBox>& bodies,
                           bool clipped) = 0;
  // A new frame begins: what was drawn in the one before no longer stands.
  virtual void FrameBegun() {}
};
