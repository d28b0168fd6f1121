// Bitmap fonts: loading a generated font, the description rules with their failure texts, glyph access.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderDeviceTextFixture.h"

namespace {

using testsupport::CaptureFailure;
using testsupport::ReportedFailure;

// Two glyphs over a 128 × 64 generated image: A = 0, B = 5, C = 1 at x 0 and 8, baseline row 20.
const char* const HEADER = "ascent = 7\ndescent = 2\nheight = 9\nxOffset = 1\nyOffset = 0\nnumChars = 2\n";
// The height of 9 in the header is 7 + 2 + 2 x 0, ascent plus descent plus twice yOffset. Each
// glyph line ends in "; " with one blank after it, because the loader refuses a line without that
// blank or with two.
const char* const GLYPHS = "char = 65; A = 0; B = 5; C = 1; x = 0; y = 20; \nchar = 66; A = 0; B = 5; C = 1; x = 8; y = 20; \n";

// SetUp generates one font "f", and the tests either load it as it is or replace its description
// and look at the report. The picture stays the generated one meanwhile, so a failure comes from
// the changed text.
class BitmapFontTest : public RenderDeviceTextFixture {
 protected:
  // The picture size is asserted because the expected values below are worked out from it: the 64
  // in the flipped rows, the "128 x 64" in the messages, and the x and y values that just miss the
  // picture.
  void SetUp() override {
    RenderDeviceTextFixture::SetUp();
    _made = WriteFont("f", fontmaker::FontStyle());
    ASSERT_EQ(_made.width, 128);
    ASSERT_EQ(_made.bitmapHeight, 64);
  }

  // Overwrites the description of "f", leaves its picture alone and loads the font. A description
  // that loads comes back with failed false, so the same helper serves the accepting and the
  // refusing tests.
  ReportedFailure TryLoad(const std::string& description) {
    WriteDescription("f", description);
    return CaptureFailure([] { LoadFont("f", 0); });
  }

  // What the generator wrote: the glyph lines, the picture size and the pixels. The loading test
  // takes its expected values from here.
  fontmaker::MadeFont _made;
};

TEST_F(BitmapFontTest, AGeneratedFontLoadsItsTableAndItsTexture) {
  ObjectSmartPointer<BitmapFont> font = LoadFont("f", 3);
  EXPECT_EQ(font->_name, "f");
  EXPECT_EQ(font->_track, 3);
  EXPECT_EQ(font->_fontHeight, 9);
  EXPECT_EQ(font->_yOffset, 0);
  // An ASSERT, since the loop indexes the font by positions of _made.glyphs.
  ASSERT_EQ(font->charInfo.size(), _made.glyphs.size());
  for (size_t i = 0; i < _made.glyphs.size(); ++i) {
    const fontmaker::GlyphLine& g = _made.glyphs[i];
    int code, a, b, c, x, y;
    font->GetCharInfo(static_cast<int>(i), code, a, b, c, x, y);
    // Loading widens each cell by one pixel on both sides: A = 0, B = 5, C = 1 becomes -1, 7, 0,
    // and the sum stays 6, so the advance does not change. The row is turned to count from the
    // bottom: y = 20 gives 64 - 0 - 2 - 20 - 1 = 41.
    EXPECT_EQ(std::vector<int>({code, a, b, c, x, y}),
              std::vector<int>({g.code, g.a - 1, g.b + 2, g.c - 1, g.x, 64 - 0 - 2 - g.y - 1}))
        << "glyph " << g.code;
  }
  // The glyph image is on the device as it was drawn, bottom row first, with linear filtering.
  ASSERT_NE(font->_texture->_tex, nullptr);
  EXPECT_EQ(font->_texture->_filter, 1);
  EXPECT_EQ(font->_texture->image.width, 128);
  EXPECT_EQ(font->_texture->image.height, 64);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(font->_texture->_tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // One comparison covers the whole image at four bytes a pixel, which needs rows without gaps,
  // 128 x 4 = 512 bytes apart. It is an EXPECT, so a mismatch still reaches the UnlockRect that
  // ends the lock.
  EXPECT_EQ(std::memcmp(locked.pBits, _made.pixels.data(), _made.pixels.size() * 4), 0);
  font->_texture->_tex->UnlockRect(0);
}

TEST_F(BitmapFontTest, DescriptionsThatFollowTheRulesLoad) {
  // The last case also holds limits: 255 is the highest char taken, and A = -3 at x = 0 loads, so
  // A has no part in the check that the cell lies inside the picture.
  const std::string cases[] = {
      std::string(HEADER) + GLYPHS,
      // CR LF line ends, and anything after the empty line is not read.
      "ascent = 7\r\ndescent = 2\r\nheight = 9\r\nxOffset = 1\r\nyOffset = 0\r\nnumChars = 1\r\n"
      "char = 65; A = 0; B = 5; C = 1; x = 0; y = 20; \r\n\r\nnot read",
      // yOffset 1: height grows by two.
      "ascent = 7\ndescent = 2\nheight = 11\nxOffset = 0\nyOffset = 1\nnumChars = 1\n"
      "char = 255; A = -3; B = 5; C = 0; x = 0; y = 20; \n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    ReportedFailure failure = TryLoad(text);
    EXPECT_FALSE(failure.failed) << failure.message;
  }
}

// Lines are checked in the order they are read, so a description may stop right after its wrong
// line: "ascent = 64" alone reports the range and not the missing descent. A new case must be
// valid up to the spot it is about, or an earlier rule answers first.
TEST_F(BitmapFontTest, EveryRuleIsADataErrorThatSaysWhatIsWrong) {
  struct Case {
    std::string description;
    std::string text;  // the report's head after "Error: ", or "" for a number that Int::Parse refuses
  };
  const std::string h = HEADER;
  // Adds the key and the line end but not the blank after the last ";", so that a case can leave
  // it out or double it.
  auto glyph = [](const std::string& fields) { return "char = " + fields + "\n"; };
  // A valid second line keeps the glyph count at the announced 2, so the blank after the first
  // line is the one thing wrong.
  const std::string second = glyph("66; A = 0; B = 5; C = 1; x = 8; y = 20; ");
  const std::string oneBlank = "Expected one blank after the last \";\", found ";
  // Shared by the four ways out of the picture. At x = 122 the widened cell is 5 + 2 = 7 pixels
  // wide and ends at 129, past 128. At y = 62 its bottom row is 64 - 0 - 2 - 62 - 1 = -1, and y =
  // 1 leaves no room for the ascent of 7 above it.
  const std::string outside = "The cell of the glyph 65 reaches out of the font picture, 128 x 64 pixels";
  const Case cases[] = {
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 20;") + second, oneBlank + "the end of the line"},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 20;  ") + second, oneBlank + "\"  \""},
      {h + GLYPHS + glyph("67; A = 0; B = 5; C = 1; x = 16; y = 20; "),
       "Expected the end of the description after its 2 glyphs, found "
       "\"char = 67; A = 0; B = 5; C = 1; x = 16; y = 20; \""},
      {"ascent = 7\ndescent = 2\nheight = 9\nxOffset = 1\nyOffset = 0\nnumChars = 3\n" + std::string(GLYPHS),
       "Expected \"char = \" here, found the end of the line"},
      {"ascent = 7\ndescent = 2\nheight = 10\nxOffset = 1\nyOffset = 0\nnumChars = 2\n" + std::string(GLYPHS),
       "The value \"height\" is 10: it must be ascent + descent + 2 x yOffset, 9"},
      {"ascent = 07\n", ""},
      {"ascent = 7 \n", ""},
      {"ascent = 64\n", "The value \"ascent\" is 64: it must be between 1 and 63"},
      {"ascent = 7\nDescent = 2\n", "Expected \"descent = \" here, found \"Descent = 2\""},
      {"ascent = 7\ndescent = -1\n", "The value \"descent\" is -1: it must be between 0 and 63"},
      {"ascent = 7\ndescent = 2\nheight = 0\n", "The value \"height\" is 0: it must be between 1 and 63"},
      {"ascent = 7\ndescent = 2\nheight = 9\nxOffset = 128\n",
       "The value \"xOffset\" is 128: it must be between 0 and 127"},
      {"ascent = 7\ndescent = 2\nheight = 9\nxOffset = 1\nyOffset = 64\n",
       "The value \"yOffset\" is 64: it must be between 0 and 63"},
      {"ascent = 7\ndescent = 2\nheight = 9\nxOffset = 1\nyOffset = 0\nnumChars = 0\n",
       "The value \"numChars\" is 0: it must be between 1 and 65535"},
      {"ascent = 7\ndescent = 2\nheight = 9\nxOffset = 1\nyOffset = 0\nnumChars = 65536\n",
       "The value \"numChars\" is 65536: it must be between 1 and 65535"},
      {h + glyph("32; A = 0; B = 5; C = 1; x = 0; y = 20; "),
       "The value \"char\" is 32: it must be other than 32, as the blank has no glyph: it is a gap"},
      // The device draws 8-bit texts, one glyph a char.
      {h + glyph("256; A = 0; B = 5; C = 1; x = 0; y = 20; "),
       "The value \"char\" is 256: it must be between 0 and 255"},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 20; ") + glyph("65; A = 0; B = 5; C = 1; x = 8; y = 20; "),
       "The value \"char\" is 65: it must be a char that no glyph line before it gives"},
      {h + glyph("65 A = 0; B = 5; C = 1; x = 0; y = 20; "), ""},
      {h + glyph("65"), "Expected a number ended by \";\" here, found \"65\""},
      {h + glyph("65;A = 0; B = 5; C = 1; x = 0; y = 20; "),
       "Expected \" A = \" here, found \"A = 0; B = 5; C = 1; x = 0; y = 20; \""},
      {h + glyph("65; A = -128; B = 5; C = 1; x = 0; y = 20; "),
       "The value \"A\" is -128: it must be between -127 and 127"},
      {h + glyph("65; A = 0; B = 0; C = 1; x = 0; y = 20; "), "The value \"B\" is 0: it must be between 1 and 127"},
      {h + glyph("65; A = 0; B = 5; C = 128; x = 0; y = 20; "),
       "The value \"C\" is 128: it must be between -127 and 127"},
      {h + glyph("65; A = 0; B = 5; C = 1; X = 0; y = 20; "), "Expected \" x = \" here, found \" X = 0; y = 20; \""},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 0; "), "The value \"y\" is 0: it must be between 1 and 63"},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 20 "), "Expected a number ended by \";\" here, found \"20 \""},
      {h + glyph("65; A = 0; B = 5; C = 1; x = -1; y = 20; "), outside},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 122; y = 20; "), outside},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 62; "), outside},
      {h + glyph("65; A = 0; B = 5; C = 1; x = 0; y = 1; "), outside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ReportedFailure failure = TryLoad(c.description);
    // Stops the test here, because the place and the head of a report mean nothing when the load
    // went through.
    ASSERT_TRUE(failure.failed);
    // For a malformed number, such as "07", "7 " or "65 A = 0", the check is where the report
    // comes from and that it starts with "Error: ". rfind with position 0 matches at the start
    // alone. The wording after that is left open.
    if (c.text.empty()) {
      EXPECT_EQ(failure.File(), "core/Int.cpp") << failure.message;
      EXPECT_EQ(failure.Head().rfind("Error: ", 0), 0u) << failure.message;
    } else {
      EXPECT_EQ(failure.Head(), "Error: " + c.text);
    }
  }
}

TEST_F(BitmapFontTest, TheImageMustBeAPowerOfTwoAndTheDescriptionMustExist) {
  std::string error;
  // 256 is a power of two and 100 is not, so one bad side is enough to refuse the picture. The
  // description written next is valid and cannot be the cause.
  ASSERT_TRUE(fontmaker::WritePng(_folder.File("fonts/tall.png"), 256, 100,
                                  std::vector<uint32_t>(256 * 100, 0xFFFFFFFFu), error));
  WriteDescription("tall", std::string(HEADER) + GLYPHS);
  EXPECT_EQ(CaptureFailure([] { LoadFont("tall", 0); }).Head(),
            "Error: The size of the font picture is 256 x 100: it must be a power of two on each side");
  // A copy of the good picture under a name without a description, so that the load gets past the
  // picture and fails on the missing text.
  std::string png = _folder.Read("fonts/f.png");
  _folder.Write("fonts/nameless.png", png);
  EXPECT_EQ(CaptureFailure([] { LoadFont("nameless", 0); }).Head(),
            "Error: Не удалось открыть файл fonts\\nameless.txt в режиме r\nNo such file or directory");
}

// Lines count from 1: the header takes 1 to 6 and the glyphs start at 7.
TEST_F(BitmapFontTest, EveryFailureNamesTheDescriptionAndTheLineItApplies) {
  struct Case {
    std::string description;
    int line;  // the line the report names
  };
  const std::string h = HEADER;
  const std::string first = "char = 65; A = 0; B = 5; C = 1; x = 0; y = 20; \n";
  const Case cases[] = {
      {"ascent = 64\n", 1},
      {"ascent = 07\n", 1},
      {"ascent = 7\nDescent = 2\n", 2},
      {"ascent = 7\ndescent = 2\nheight = 10\nxOffset = 1\nyOffset = 0\nnumChars = 2\n" + std::string(GLYPHS), 3},
      {"ascent = 7\ndescent = 2\nheight = 9\nxOffset = 1\nyOffset = 0\nnumChars = 0\n", 6},
      {h + first + "char = 66; A = 0; B = 5; C = 1; x = 122; y = 20; \n", 8},
      {h + "char = 256; A = 0; B = 5; C = 1; x = 0; y = 20; \n", 7},
      {h + first + first, 8},
      {h + first, 8},
      {h + GLYPHS + first, 9},
      {"", 1},
  };
  const std::string file = "fonts\\f.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ReportedFailure failure = TryLoad(c.description);
    ASSERT_TRUE(failure.failed);
    EXPECT_EQ(failure.Place(), "While reading \"" + file + "\", line " + std::to_string(c.line));
  }
  // A description that cannot be opened has no line to name, so the place ends after the file
  // name.
  std::filesystem::remove(_folder.File("fonts/f.txt"));
  EXPECT_EQ(CaptureFailure([] { LoadFont("f", 0); }).Place(), "While reading \"" + file + "\"");
  // Now both files are gone and the report names the picture, which shows that the picture is read
  // before the description. The removals must stay in this order for both reports to be seen.
  std::filesystem::remove(_folder.File("fonts/f.png"));
  const ReportedFailure noPicture = CaptureFailure([] { LoadFont("f", 0); });
  EXPECT_EQ(noPicture.Place(), "While reading \"fonts\\f.png\"") << noPicture.message;
}

TEST_F(BitmapFontTest, GetCharInfoChecksTheIndex) {
  ObjectSmartPointer<BitmapFont> font = LoadFont("f", 0);
  int code, a, b, c, x, y;
  EXPECT_EQ(CaptureFailure([&] { font->GetCharInfo(-1, code, a, b, c, x, y); }).Head(),
            "Assertion failed: index >= 0");
  // The generated font has 94 glyphs, so 94 is the first index past the end and 93 the last valid
  // one.
  EXPECT_EQ(CaptureFailure([&] { font->GetCharInfo(94, code, a, b, c, x, y); }).Head(),
            "Assertion failed: index < (int)charInfo.size()");
  // The lambda captures by reference, so the code filled in here is still there for the next
  // check. The last glyph is 126; the chars 33 to 126 are 94 codes.
  EXPECT_FALSE(CaptureFailure([&] { font->GetCharInfo(93, code, a, b, c, x, y); }).failed);
  EXPECT_EQ(code, 126);
}

}  // namespace
