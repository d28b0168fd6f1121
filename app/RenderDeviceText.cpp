// RenderDevice: fonts by name, and texts turned into glyph quads, measured and drawn.
#include "app/RenderDevice.h"

#include <algorithm>

#include "app/BitmapFont.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"

namespace {

// The blank has no glyph: AddFont refuses one, and layout only moves the pen by spaceWidth.
constexpr int SPACE = 32;

// The six vertices of a glyph quad as two triangles: (lower left, lower right, upper left) and
// (upper left, lower right, upper right).
struct Corner {
  bool right;
  bool upper;
};
// The order matters to TellTextBox, which takes a text's left edge from the first vertex and its
// right edge from the last.
constexpr Corner QUAD_CORNERS[6] = {{false, false}, {true, false}, {false, true},
                                    {false, true},  {true, false}, {true, true}};

}  // namespace

// Turns a font's glyph list into tables indexed by character code, with texture coordinates worked
// out once, so that drawing needs only lookups. The entry refers to the font's own texture, which
// has to stay alive as long as the entry is used.
void RenderDevice::AddFont(const BitmapFont* font) {
  const std::string& fontName = font->_name;
  if (_fonts.find(fontName) != _fonts.end()) {
    ReportUsedTwice("Font name", fontName);
  }
  D3DFont d3dFont;
  d3dFont.texture = font->_texture;
  d3dFont.height = font->_fontHeight;
  d3dFont.track = font->_track;
  d3dFont.yOffset = font->_yOffset;
  d3dFont.descent = font->_descent;
  // Whole-number division: a height of 30 gives a blank of 7.
  d3dFont.spaceWidth = d3dFont.height / 4;
  const float textureWidth = static_cast<float>(font->_texture->image.width);
  const float textureHeight = static_cast<float>(font->_texture->image.height);
  // A glyph's cell in the texture has yOffset extra rows below and above: height 20 and yOffset 2
  // make 24. PrepareString draws its quads from -2 to 22 to match.
  const int cellHeight = d3dFont.height + 2 * d3dFont.yOffset;
  for (int i = 0; i < static_cast<int>(font->charInfo.size()); ++i) {
    int code, a, b, c, x, y;
    font->GetCharInfo(i, code, a, b, c, x, y);
    // The device draws 8-bit texts, one glyph a char; a font read from its description was held to
    // this at the glyph's line already.
    if (code < 0 || code > 255 || code == SPACE || d3dFont.isCharSet[code]) {
      ReportError("The font " + Quoted(fontName) + " has " +
                  (code < 0 || code > 255 ? "a glyph of char " + std::to_string(code) + ", above 255"
                   : code == SPACE        ? std::string("a glyph for the blank (char 32)")
                                          : "two glyphs of char " + std::to_string(code)));
      // Nothing has been stored yet, so one bad glyph keeps the whole font out.
      return;
    }
    // In a texture 256 wide, x = 32 and b = 10 give 0.125 to 0.1640625.
    d3dFont.uLeft[code] = x / textureWidth;
    d3dFont.uRight[code] = (x + b) / textureWidth;
    d3dFont.vLower[code] = y / textureHeight;
    d3dFont.vUpper[code] = (y + cellHeight) / textureHeight;
    d3dFont.A[code] = a;
    d3dFont.B[code] = b;
    d3dFont.C[code] = c;
    d3dFont.isCharSet[code] = true;
  }
  _fonts[fontName] = d3dFont;
}

void RenderDevice::AddFontAlias(const std::string& newName, const std::string& oldName) {
  if (_fonts.find(newName) != _fonts.end()) {
    ReportUsedTwice("Font name", newName);
  }
  if (_fonts.find(oldName) == _fonts.end()) {
    ReportAliasOfNothing("Font", newName, oldName);
    return;
  }
  // The alias is a copy of the entry with the same texture; replacing the old name's entry later
  // does not change it.
  D3DFont copy = _fonts[oldName];
  _fonts[newName] = copy;
}

bool RenderDevice::DoesFontExist(const std::string& name) const {
  return _fonts.find(name) != _fonts.end();
}

// Looks up without operator[], which would add an empty font for an unknown name. The pointer
// stays valid while other fonts are added, because map entries do not move.
const D3DFont* RenderDevice::FindFont(const std::string& name) const {
  std::map<std::string, D3DFont>::const_iterator found = _fonts.find(name);
  if (found == _fonts.end()) {
    ReportNotFound("Font", name);
    return nullptr;
  }
  return &found->second;
}

void RenderDevice::SetCurrentFont(const std::string& font_name) {
  if (FindFont(font_name) == nullptr) {
    return;
  }
  // Points into the map, not at a copy. FindFont has already shown that the name is there.
  _currentFont = &_fonts.find(font_name)->second;
  BindTexture(*_currentFont->texture);
  _currentFont->texture->_filter = 1;
}

// Differs from SetCurrentFont in the binding: the glyphs take their colour from the vertices and
// only their shape from the texture.
void RenderDevice::SetCurrentAlphaFont(const std::string& font_name) {
  // Checked like SetCurrentFont: an unknown name has no texture to bind.
  if (FindFont(font_name) == nullptr) {
    return;
  }
  _currentFont = &_fonts.find(font_name)->second;
  BindAlphaTexture(*_currentFont->texture);
  _currentFont->texture->_filter = 1;
}

int RenderDevice::GetFontHeight(const std::string& fontName) const {
  const D3DFont* font = FindFont(fontName);
  return font == nullptr ? 0 : font->height;
}

int RenderDevice::GetStringWidth(const std::string& text, const std::string& fontName) const {
  const D3DFont* font = FindFont(fontName);
  return font == nullptr ? 0 : MeasureString(text, *font);
}

// Counts the track after the last character too, while PrepareString drops it. Two glyphs of 10
// with a track of 1 measure 22 here and 21 there.
int RenderDevice::MeasureString(const std::string& text, const D3DFont& font) {
  int width = 0;
  for (char character : text) {
    // A plain char may be signed, and codes above 127 would then index before the tables.
    int strI = static_cast<unsigned char>(character);
    Assert(0 <= strI && strI <= 255);
    if (strI == SPACE) {
      width += font.spaceWidth + font.track;
    } else if (font.isCharSet[strI]) {
      width += font.A[strI] + font.B[strI] + font.C[strI] + font.track;
    }
  }
  return width;
}

// Lays the text out from x = 0, unscaled, into the shared vertex buffer and leaves the glyph count
// and width for PrintString. Each call overwrites the previous text. A character without a glyph
// takes no room.
int RenderDevice::PrepareString(const std::string& text) {
  // Without a current font there is nothing to lay the text out with.
  Assert(_currentFont != NULL);
  const D3DFont& font = *_currentFont;
  _stringGlyphCount = 0;
  int pen = 0;
  size_t vi = 0;
  const float lower = static_cast<float>(-font.yOffset);
  const float upper = static_cast<float>(font.height + font.yOffset);
  for (char character : text) {
    int strI = static_cast<unsigned char>(character);
    Assert(0 <= strI && strI <= 255);
    if (strI == SPACE) {
      pen += font.spaceWidth + font.track;
      continue;
    }
    if (!font.isCharSet[strI]) {
      continue;
    }
    pen += font.A[strI];
    // A glyph needs six free vertices, so the last of them must still be inside the buffer.
    Assert(vi + 5 < sizeof(_stringBufferData) / sizeof(_stringBufferData[0]));
    const float left = static_cast<float>(pen);
    const float right = static_cast<float>(pen + font.B[strI]);
    for (const Corner& corner : QUAD_CORNERS) {
      DeviceVertex& vertex = _stringBufferData[vi++];
      vertex.x = corner.right ? right : left;
      vertex.y = corner.upper ? upper : lower;
      vertex.z = 0.0f;
      vertex.diffuse = _currentColor;
      vertex.u = corner.right ? font.uRight[strI] : font.uLeft[strI];
      vertex.v = corner.upper ? font.vUpper[strI] : font.vLower[strI];
    }
    // With A = 1, B = 8, C = 1 and track = 1 the first quad spans 1 to 9 and the pen stops at 11;
    // the second spans 12 to 20.
    pen += font.B[strI] + font.C[strI] + font.track;
    ++_stringGlyphCount;
  }
  // A text that moved the pen nowhere has no track to take off.
  if (pen > 0) {
    pen -= font.track;  // the last character's track does not count
  }
  _stringWidth = pen;
  return _stringWidth;
}

// Works through the matrix stack, so the world matrix mode must be selected. The alignment shift
// comes after the scale and so acts first, in unscaled units. With x = 100, width 40 and scale 2,
// align 1 covers 20 to 100 and align 2 covers 60 to 140; other values start at x.
void RenderDevice::PrintString(int x, int y, const std::string& text, float scale, int align,
                               bool centreVertically) {
  Assert(_currentFont != NULL);
  PushMatrix();
  _d3dDevice->SetVertexShader(DEVICE_VERTEX_FVF);
  Translate(static_cast<float>(x), static_cast<float>(y), 0.0f);
  if (centreVertically) {
    Translate(0.0f, static_cast<float>(-(_currentFont->height / 2)), 0.0f);
  }
  PrepareString(text);
  const int w = _stringWidth;
  ScaleXYZ(scale, scale, 1.0f);
  if (align == 1) {
    Translate(static_cast<float>(-w), 0.0f, 0.0f);
  } else if (align == 2) {
    Translate(static_cast<float>(-(w / 2)), 0.0f, 0.0f);
  }
  if (_textBoxListener != nullptr && _stringGlyphCount > 0) {
    // Has to run before PopMatrix, since ScreenBox reads the world matrix, and needs at least one
    // glyph, since it reads the first and last vertices.
    TellTextBox(text);
  }
  _d3dDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(_stringGlyphCount * 2), _stringBufferData,
                              sizeof(DeviceVertex));
  PopMatrix();
}

void RenderDevice::TellTextBox(const std::string& text) {
  // The quads reach yOffset above and below the cell for the glyphs' soft edges; the box is the cell.
  const float left = _stringBufferData[0].x;
  // The last vertex is the final glyph's upper right corner. Blanks at the end do not widen the
  // box.
  const float right = _stringBufferData[static_cast<size_t>(_stringGlyphCount) * 6 - 1].x;
  const TextBox box = ScreenBox(left, 0.0f, right, static_cast<float>(_currentFont->height));
  // Height 20, yOffset 2 and descent 4 give glyph bodies from 6 to 18, narrower than the text's
  // box from 0 to 20.
  const float baseline = static_cast<float>(_currentFont->yOffset + _currentFont->descent);
  const float ascent = static_cast<float>(_currentFont->height - _currentFont->yOffset);
  std::vector<TextBox> bodies;
  for (size_t glyph = 0; glyph < static_cast<size_t>(_stringGlyphCount); ++glyph) {
    // Each glyph's quad is two triangles of three corners; the first corner is its lower left.
    float glyphLeft = _stringBufferData[glyph * 6].x, glyphRight = glyphLeft;
    for (size_t corner = 0; corner < 6; ++corner) {
      glyphLeft = std::min(glyphLeft, _stringBufferData[glyph * 6 + corner].x);
      glyphRight = std::max(glyphRight, _stringBufferData[glyph * 6 + corner].x);
    }
    bodies.push_back(ScreenBox(glyphLeft, baseline, glyphRight, ascent));
  }
  // The last argument says whether a clip rectangle is in force, as the boxes themselves are not
  // cut to it.
  _textBoxListener->TextPrinted(text, box, bodies, _nClipPlanes > 0);
}

void RenderDevice::PrintString(const Point& position, const std::string& text, float scale, int align,
                               bool centreVertically) {
  PrintString(position.x, position.y, text, scale, align, centreVertically);
}

// Moves the pen as PrepareString does, but for a named font and without touching the current text.
// Blanks and characters without a glyph give no entry, so "A B" yields two entries and an index
// into out is not an index into the text.
void RenderDevice::GetCharExtents(const std::string& text, const std::string& fontName,
                                  std::vector<CharExtent>& out) const {
  out.clear();
  out.reserve(text.size());
  // An unknown name yields no entries and leaves the map as it is.
  std::map<std::string, D3DFont>::const_iterator found = _fonts.find(fontName);
  if (found == _fonts.end()) {
    return;
  }
  const D3DFont& font = found->second;
  int pen = 0;
  for (char character : text) {
    int strI = static_cast<unsigned char>(character);
    if (strI == SPACE) {
      pen += font.spaceWidth + font.track;
    } else if (font.isCharSet[strI]) {
      pen += font.A[strI];
      out.push_back(CharExtent{static_cast<float>(pen), static_cast<float>(pen + font.B[strI]), 0.0f,
                               static_cast<float>(font.height)});
      pen += font.B[strI] + font.C[strI] + font.track;
    }
  }
}
