// Device fonts and text on the recording device: metrics, glyph quads, measuring, alignment, limits, failures.
#include <functional>
#include <string>
#include <vector>

#include "RenderDeviceTextFixture.h"

namespace {

using testsupport::CaptureFailure;

// 'a' and 'b' with A = 1, B = 5, C = 1 at height 20 (ascent 16, descent 4, no offsets) over the
// 128 × 64 generated image.
const char* const AB_FONT =
    "ascent = 16\ndescent = 4\nheight = 20\nxOffset = 0\nyOffset = 0\nnumChars = 2\n"
    "char = 97; A = 1; B = 5; C = 1; x = 8; y = 40; \nchar = 98; A = 1; B = 5; C = 1; x = 16; y = 40; \n";

// Each font goes through the real files and AddFont, so a test sees the same device state as a
// caller. Expected numbers come from AB_FONT, where a glyph advances by A + B + C = 7.
class RenderDeviceTextTest : public RenderDeviceTextFixture {
 protected:
  // Adds a font of the given description (over a generated image) under a name of this test.
  std::string AddFont(const char* description, int track, const std::string& suffix = "") {
    // WriteFont writes both the image and a description of its own. WriteDescription then replaces
    // only the description, so the texture is the generated one while the metrics are the given
    // ones. Both must happen before LoadFont builds the font from that name. The temporary smart
    // pointer lives until the end of the AddFont statement, so the raw pointer is valid throughout
    // the call.
    std::string name = TestFontName(suffix);
    WriteFont(name, fontmaker::FontStyle());
    WriteDescription(name, description);
    Render::device.AddFont(LoadFont(name, track).operator->());
    return name;
  }

  // Where the vertices of the last DrawPrimitiveUP land under the transforms multiplied in since the
  // last PushMatrix (its GetTransform), starting from the identity.
  std::vector<std::pair<float, float>> DrawnPositions() const {
    // Row-major identity, so with no MultiplyTransform in the log the vertices come back unmoved.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    size_t start = 0;
    // The last GetTransform wins, so transforms from earlier prints are left out. Reading the
    // world transform after a print logs another one and would hide that print's transforms from
    // this function.
    for (size_t i = 0; i < _log->calls.size(); ++i) {
      if (_log->calls[i].name == "GetTransform") {
        start = i;
      }
    }
    for (size_t i = start; i < _log->calls.size(); ++i) {
      const platform::D3DCall& call = _log->calls[i];
      if (call.name != "MultiplyTransform") {
        continue;
      }
      // A separate array is needed because every element of m is still read while the product is
      // built.
      float product[16];
      for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
          product[r * 4 + c] = 0;
          for (int k = 0; k < 4; ++k) {
            // The newly logged matrix stands on the left, so with row vectors the transform
            // multiplied in last acts on a vertex first. Swapping the operands would scale the
            // position on screen as well as the glyph.
            product[r * 4 + c] += call.values[r * 4 + k] * m[k * 4 + c];
          }
        }
      }
      std::copy(product, product + 16, m);
    }
    std::vector<std::pair<float, float>> positions;
    for (const DeviceVertex& v : LastQuad()) {
      // Row vector times matrix: m[12] and m[13] hold the translation. The z terms are left out
      // because text vertices have z = 0.
      positions.emplace_back(v.x * m[0] + v.y * m[4] + m[12], v.x * m[1] + v.y * m[5] + m[13]);
    }
    return positions;
  }
};

TEST_F(RenderDeviceTextTest, AFontTakesItsMetricsAndTextureCoordinates) {
  std::string name = AddFont(AB_FONT, 2);
  EXPECT_TRUE(Render::device.DoesFontExist(name));
  EXPECT_FALSE(Render::device.DoesFontExist(name + "x"));
  EXPECT_EQ(Render::device.GetFontHeight(name), 20);
  Render::device.SetCurrentFont(name);
  const D3DFont& font = *Render::device._currentFont;
  EXPECT_EQ(font.track, 2);
  EXPECT_EQ(font.spaceWidth, 5);
  // 'b': x 16, B 5; bottom row 64 - 4 - 40 - 1 = 19, and 20 rows up.
  EXPECT_FLOAT_EQ(font.uLeft[static_cast<unsigned char>('b')], 16 / 128.0f);
  EXPECT_FLOAT_EQ(font.uRight[static_cast<unsigned char>('b')], 21 / 128.0f);
  EXPECT_FLOAT_EQ(font.vLower[static_cast<unsigned char>('b')], 19 / 64.0f);
  EXPECT_FLOAT_EQ(font.vUpper[static_cast<unsigned char>('b')], 39 / 64.0f);
  // Counting all set entries shows that no char beyond the two described ones was marked as having
  // a glyph.
  int set = 0;
  for (bool isSet : font.isCharSet) {
    set += isSet ? 1 : 0;
  }
  EXPECT_EQ(set, 2);
}

// Worked layout with track 2: 'a' takes 7 + 2, so the space starts at 9; the space takes 5 + 2, so
// 'b' starts at 16 and its ink at 17, after A = 1. The string ends at 16 + 7 = 23. PrepareString
// drops the track after the last char, while GetStringWidth keeps it and gives 25.
TEST_F(RenderDeviceTextTest, PrepareStringLaysOutGlyphQuadsAndSpaces) {
  std::string name = AddFont(AB_FONT, 2);
  Render::device.PushColor(Color(10, 20, 30, 255));
  Render::device.SetCurrentFont(name);
  EXPECT_EQ(Render::device.PrepareString("a b"), 23);
  // The colour can be popped before the vertices are checked because PrepareString has already
  // stored it in each of them.
  Render::device.PopColor();
  EXPECT_EQ(Render::device._stringGlyphCount, 2);
  EXPECT_EQ(Render::device._stringWidth, 23);
  EXPECT_EQ(Render::device.GetStringWidth("a b", name), 25);
  const D3DFont& font = *Render::device._currentFont;
  struct Expected {
    float x, y;
    bool right, upper;
  };
  // Six vertices per glyph, as two triangles: lower left, lower right, upper left, then upper
  // left, lower right, upper right. The space adds none, so 'b' follows directly at index 6.
  const Expected expected[12] = {{1, 0, false, false},  {6, 0, true, false},   {1, 20, false, true},
                                 {1, 20, false, true},  {6, 0, true, false},   {6, 20, true, true},
                                 {17, 0, false, false}, {22, 0, true, false},  {17, 20, false, true},
                                 {17, 20, false, true}, {22, 0, true, false},  {22, 20, true, true}};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const DeviceVertex& v = Render::device._stringBufferData[i];
    unsigned char code = i < 6 ? 'a' : 'b';
    EXPECT_EQ(v.x, expected[i].x);
    EXPECT_EQ(v.y, expected[i].y);
    EXPECT_EQ(v.z, 0.0f);
    // The colour is packed as alpha, red, green, blue: 255, 10, 20, 30 gives FF 0A 14 1E.
    EXPECT_EQ(v.diffuse, 0xFF0A141Eu);
    EXPECT_EQ(v.u, expected[i].right ? font.uRight[code] : font.uLeft[code]);
    EXPECT_EQ(v.v, expected[i].upper ? font.vUpper[code] : font.vLower[code]);
  }
  // Extents are given per glyph, not per char: the space only moves the pen, so the second entry
  // is 'b', with the same edges as its quad.
  std::vector<CharExtent> extents;
  Render::device.GetCharExtents("a b", name, extents);
  ASSERT_EQ(extents.size(), 2u);
  EXPECT_EQ(std::vector<float>({extents[0].left, extents[0].right, extents[0].bottom, extents[0].top}),
            std::vector<float>({1, 6, 0, 20}));
  EXPECT_EQ(std::vector<float>({extents[1].left, extents[1].right, extents[1].bottom, extents[1].top}),
            std::vector<float>({17, 22, 0, 20}));
}

TEST_F(RenderDeviceTextTest, TextsWithoutGlyphsHaveNoWidth) {
  std::string name = AddFont(AB_FONT, 2);
  Render::device.SetCurrentFont(name);
  // Chars without a glyph are skipped with no advance and no track. The width must stay 0 rather
  // than become -2 when the last track is dropped. The char \xFF is negative where char is signed,
  // so it also checks the lookup by unsigned code.
  for (const std::string& text : {std::string(), std::string("xyz\x01\xFF")}) {
    EXPECT_EQ(Render::device.PrepareString(text), 0);
    EXPECT_EQ(Render::device._stringGlyphCount, 0);
    EXPECT_EQ(Render::device.GetStringWidth(text, name), 0);
  }
  EXPECT_EQ(Render::device.PrepareString("  "), 12);  // two spaces, the last track dropped
}

TEST_F(RenderDeviceTextTest, PrintStringAlignsScalesAndCentres) {
  std::string name = AddFont(AB_FONT, 2);
  Render::device.SetCurrentFont(name);
  // The alignment offset is in font units and is scaled along with the glyph; the centring offset
  // is in target units and is not. An align value other than 1 or 2, such as 5, shifts nothing.
  struct Case {
    int align;
    bool centre;
    float scale;
    float alignOffset, centreOffset;
  };
  // "a" is 7 wide: centring moves it by 3 before scaling, right alignment by 7; height 20 centres by 10.
  const Case cases[] = {{0, false, 1.0f, 0, 0}, {1, false, 1.0f, 7, 0}, {2, false, 1.0f, 3, 0},
                        {5, false, 1.0f, 0, 0}, {2, true, 2.0f, 3, 10}, {1, true, 0.5f, 7, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.align << " " << c.centre << " " << c.scale);
    // Clearing first makes the counts and the last draw call belong to this case alone.
    _log->Clear();
    Render::device.PrintString(Point(100, 200), "a", c.scale, c.align, c.centre);
    const platform::D3DCall* draw = _log->Last("DrawPrimitiveUP");
    ASSERT_NE(draw, nullptr);
    // One glyph is two triangles, and a vertex of three position floats, a colour and two texture
    // floats takes 24 bytes.
    EXPECT_EQ(draw->ToString(), "DrawPrimitiveUP(4, 2, 24)");
    EXPECT_EQ(_log->Count("SetVertexShader"), 1u);
    std::vector<std::pair<float, float>> landed = DrawnPositions();
    ASSERT_EQ(landed.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      const DeviceVertex& v = Render::device._stringBufferData[i];
      // In the last case, scale 0.5 with right alignment and centring, the corner (1, 20) lands at
      // x = 100 + 0.5 * (1 - 7) = 97 and y = 200 - 10 + 0.5 * 20 = 200.
      EXPECT_FLOAT_EQ(landed[i].first, 100 + c.scale * (v.x - c.alignOffset));
      EXPECT_FLOAT_EQ(landed[i].second, 200 - c.centreOffset + c.scale * v.y);
    }
    // The world transform is back where it was.
    D3DMATRIX world;
    Render::device._d3dDevice->GetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(world.m[3][0], 0.0f);
    EXPECT_EQ(world.m[3][1], 0.0f);
    EXPECT_EQ(world.m[0][0], 1.0f);
  }
}

TEST_F(RenderDeviceTextTest, OneHundredVisibleGlyphsFitAndTheNextFails) {
  std::string name = AddFont(AB_FONT, 0);
  Render::device.SetCurrentFont(name);
  // The 300 spaces and the three chars without a glyph show that the limit counts quads, not
  // chars. The hundredth glyph starts at vertex 594 and still fits; one more would start at 600
  // and trips the check before it is written.
  std::string text(300, ' ');
  text += std::string(100, 'a') + "xyz";
  EXPECT_FALSE(CaptureFailure([&] { Render::device.PrepareString(text); }).failed);
  EXPECT_EQ(Render::device._stringGlyphCount, 100);
  EXPECT_EQ(CaptureFailure([&] { Render::device.PrepareString(text + "b"); }).Head(),
            "Assertion failed: vi + 5 < sizeof(_stringBufferData) / sizeof(_stringBufferData[0])");
}

TEST_F(RenderDeviceTextTest, AnAliasSharesTheTextureAndTheMetrics) {
  std::string name = AddFont(AB_FONT, 2);
  Render::device.AddFontAlias(name + "Alias", name);
  EXPECT_EQ(Render::device.GetFontHeight(name + "Alias"), 20);
  EXPECT_EQ(Render::device.GetStringWidth("a b", name + "Alias"), 25);
  Render::device.SetCurrentFont(name);
  const platform::D3DCall* bound = _log->Last("SetTexture");
  ASSERT_NE(bound, nullptr);
  // Kept as text, so the comparison does not depend on the log pointer staying valid once further
  // calls are recorded.
  std::string original = bound->ToString();
  Render::device.SetCurrentFont(name + "Alias");
  EXPECT_EQ(_log->Last("SetTexture")->ToString(), original);
  EXPECT_EQ(Render::device.PrepareString("a b"), 23);
}

TEST_F(RenderDeviceTextTest, FontRulesAreDataErrorsInWords) {
  std::string name = AddFont(AB_FONT, 2);
  // Each run loads a fresh font and breaks it in memory, so the files stay well formed and one
  // edit cannot leak into the next. The edit is a plain function pointer, so the lambdas passed in
  // must capture nothing.
  auto addEdited = [](const std::string& fontName, void (*edit)(BitmapFont&)) {
    return CaptureFailure([&] {
      ObjectSmartPointer<BitmapFont> font = LoadFont(fontName, 0);
      edit(*font.operator->());
      Render::device.AddFont(font.operator->());
    });
  };
  // This font is written but must never be added successfully: if one bad edit got through, the
  // following cases would report a name used twice instead of their own error.
  WriteFont(name + "E", fontmaker::FontStyle());
  struct Case {
    std::function<testsupport::ReportedFailure()> run;
    std::string text;
  };
  const Case cases[] = {
      {[&] { return addEdited(name, [](BitmapFont&) {}); }, "Font name \"" + name + "\" is used twice"},
      {[&] { return addEdited(name + "E", [](BitmapFont& f) { f.charInfo[3].code = 256; }); },
       "The font \"" + name + "E\" has a glyph of char 256, above 255"},
      {[&] { return addEdited(name + "E", [](BitmapFont& f) { f.charInfo[3].code = 33; }); },
       "The font \"" + name + "E\" has two glyphs of char 33"},
      {[&] { return addEdited(name + "E", [](BitmapFont& f) { f.charInfo[3].code = 32; }); },
       "The font \"" + name + "E\" has a glyph for the blank (char 32)"},
      {[&] { return CaptureFailure([&] { Render::device.AddFontAlias(name, name); }); },
       "Font name \"" + name + "\" is used twice"},
      {[&] { return CaptureFailure([&] { Render::device.AddFontAlias("new", "missing"); }); },
       "Font \"new\" is an alias of \"missing\", which names no font loaded before it"},
      {[&] { return CaptureFailure([&] { Render::device.SetCurrentFont("missing"); }); }, "Font missing not found"},
      {[&] { return CaptureFailure([&] { Render::device.SetCurrentAlphaFont("missing"); }); },
       "Font missing not found"},
      {[&] { return CaptureFailure([&] { Render::device.GetFontHeight("missing"); }); }, "Font missing not found"},
      {[&] { return CaptureFailure([&] { Render::device.GetStringWidth("a", "missing"); }); },
       "Font missing not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.run().Head(), "Error: " + c.text);
  }
  // The checks must come before the font is registered, and lookups of an unknown name must not
  // create an entry for it.
  EXPECT_FALSE(Render::device.DoesFontExist(name + "E")) << "a font with a bad glyph is not added";
  EXPECT_FALSE(Render::device.DoesFontExist("new"));
  EXPECT_FALSE(Render::device.DoesFontExist("missing"));
}

TEST_F(RenderDeviceTextTest, CharExtentsOfAnUnknownFontAreEmptyAndAddNoFont) {
  // Starting with three entries shows that the call empties the caller's vector. Unlike
  // GetFontHeight, an unknown name is no error here.
  std::vector<CharExtent> extents(3);
  Render::device.GetCharExtents("abc", "unknown", extents);
  EXPECT_TRUE(extents.empty());
  EXPECT_FALSE(Render::device.DoesFontExist("unknown"));
}

TEST_F(RenderDeviceTextTest, TextNeedsACurrentFont) {
  // The device outlives each test, so a font chosen by an earlier one may still be current and has
  // to be cleared by hand. Tests that draw select their own font first.
  Render::device._currentFont = nullptr;
  EXPECT_EQ(CaptureFailure([] { Render::device.PrepareString("a"); }).Head(),
            "Assertion failed: _currentFont != NULL");
}

}  // namespace
