// Pixel tests of device text: glyphs drawn from a generated font cover exactly their pattern and the measured width.
#include <string>

#include "BitmapFontMaker.h"
#include "core/ObjectSmartPointer.h"
#include "app/BitmapFont.h"
#include "support/GLPixelFixture.h"

namespace {

class RenderDeviceTextGLTest : public GLPixelFixture {
 protected:
  // Writes and adds a generated font; the device keeps it for the process's life.
  void AddFont(const std::string& name, const fontmaker::FontStyle& style, int track) {
    std::string error;
    ASSERT_TRUE(fontmaker::WriteFontFiles(fontmaker::MakeFont(style), _folder.File("fonts/"), name, error));
    ObjectSmartPointer<BitmapFont> font(new BitmapFont(name, track));
    Render::device.AddFont(font.operator->());
  }

  // The columns with any non-grey pixel in rows bottom..top, as [first, last].
  void InkColumns(int bottom, int top, int& first, int& last) const {
    first = 800;
    last = -1;
    for (int y = bottom; y <= top; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (At(x, y) != GREY) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
      }
    }
  }
};

TEST_F(RenderDeviceTextGLTest, GlyphsCoverTheirPatternAndTheMeasuredWidth) {
  Begin();
  fontmaker::FontStyle style;
  style.scale = 2;
  style.xOffset = 1;
  style.yOffset = 1;
  style.spacing = 0;  // the last glyph's ink ends where the width ends
  AddFont("pixels", style, 2);
  const std::string text = "Hig!";
  Render::device.SetCurrentFont("pixels");
  Render::device.PrintString(100, 200, text, 1.0f, 0, false);
  ReadBack();
  // Every pixel of every glyph's box is ink exactly where the pattern says.
  const int yOffset = 1, descent = 4, ascent = 14;
  const int baseline = 200 + yOffset + descent;
  int pen = 0;
  for (char c : text) {
    const int ink = fontmaker::InkWidth(c, style);
    for (int y = -descent - yOffset; y < ascent + yOffset; ++y) {
      for (int x = -1; x < ink + 1; ++x) {
        bool expected = fontmaker::InkAt(c, x, y, style);
        ASSERT_EQ(At(100 + pen + x, baseline + y), expected ? WHITE : GREY) << c << " " << x << "," << y;
      }
    }
    pen += ink + 2;  // A 0, C 0, track 2
  }
  int first, last;
  InkColumns(190, 230, first, last);
  EXPECT_EQ(first, 100);
  EXPECT_EQ(last - first + 1, Render::device._stringWidth);
  EXPECT_EQ(Render::device.GetStringWidth(text, "pixels"), Render::device._stringWidth + 2);
}

TEST_F(RenderDeviceTextGLTest, TheSampleFontWritesPausedAtTheCentre) {
  ASSERT_EQ(::chdir(QUENBOR_SOURCE_DIR "/data"), 0);
  Begin();
  ObjectSmartPointer<BitmapFont> font(new BitmapFont("boom", 0));
  Render::device.AddFont(font.operator->());
  Render::device.SetCurrentFont("boom");
  Render::device.PrintString(400, 300, "Paused", 1.0f, 2, true);
  ReadBack();
  const int width = Render::device._stringWidth;
  const int height = Render::device.GetFontHeight("boom");
  int first, last;
  InkColumns(0, 599, first, last);
  // The font's glyphs are written with C = 1: the ink ends one column before the width.
  EXPECT_EQ(first, 400 - width / 2);
  EXPECT_EQ(last + 1, 400 - width / 2 + width - 1);
  // "P", "a", "u", "s", "e", "d": no descenders, so the ink sits on the baseline, above the
  // nominal box's bottom by yOffset + descent, and reaches the pattern's 7 rows × 3 up.
  int lowest = 600, highest = -1;
  for (int y = 0; y < 600; ++y) {
    for (int x = first; x <= last; ++x) {
      if (At(x, y) != GREY) {
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
      }
    }
  }
  EXPECT_EQ(lowest, 300 - height / 2 + 1 + 6);
  EXPECT_EQ(highest - lowest + 1, 21);
}

}  // namespace
