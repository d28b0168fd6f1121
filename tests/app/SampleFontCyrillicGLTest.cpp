// Pixel test of the sample font's Cyrillic letters: the committed font draws each exactly as its pattern.
#include <string>

#include "BitmapFontMaker.h"
#include "app/BitmapFont.h"
#include "core/ObjectSmartPointer.h"
#include "support/GLPixelFixture.h"

namespace {

class SampleFontCyrillicGLTest : public GLPixelFixture {};

// data/fonts/boom is made by "MakeBitmapFont data/fonts boom 3 1 1 1": a font regenerated with other
// patterns, or not regenerated at all, fails here.
TEST_F(SampleFontCyrillicGLTest, TheSampleFontDrawsTheCyrillicLettersAsTheirPatterns) {
  ASSERT_EQ(::chdir(QUENBOR_SOURCE_DIR "/data"), 0);
  Begin();
  ObjectSmartPointer<BitmapFont> font(new BitmapFont("boom", 0));
  Render::device.AddFont(font.operator->());
  fontmaker::FontStyle style;
  style.scale = 3;
  style.xOffset = 1;
  style.yOffset = 1;
  style.spacing = 1;
  // Ж а н н а, Ё ё, Й й, Щ ф д: capitals, small letters, marks above, stems below the baseline.
  const std::string text = "\xC6\xE0\xED\xED\xE0\xA8\xB8\xC9\xE9\xD9\xF4\xE4";
  Render::device.SetCurrentFont("boom");
  Render::device.PrintString(20, 200, text, 1.0f, 0, false);
  ReadBack();
  const int yOffset = 1, descent = 6, ascent = 21;
  const int baseline = 200 + yOffset + descent;
  int pen = 0;
  for (char c : text) {
    const int code = static_cast<unsigned char>(c);
    const int ink = fontmaker::InkWidth(code, style);
    int inked = 0;
    for (int y = -descent - yOffset; y < ascent + yOffset; ++y) {
      for (int x = -1; x < ink + 1; ++x) {
        const bool expected = fontmaker::InkAt(code, x, y, style);
        inked += expected ? 1 : 0;
        ASSERT_EQ(At(20 + pen + x, baseline + y), expected ? WHITE : GREY) << code << " " << x << "," << y;
      }
    }
    EXPECT_GT(inked, 0) << code;
    pen += ink + 1;  // A 0, C 1, track 0
  }
  EXPECT_EQ(Render::device.GetStringWidth(text, "boom"), pen);
}

}  // namespace
