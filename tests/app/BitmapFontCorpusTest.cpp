// Every description of the font reader's fuzzing corpus, beside our generated glyph image, loads or is reported.
#include <filesystem>

#include "RenderDeviceTextFixture.h"

namespace {

std::filesystem::path FontCorpusFolder() {
  return std::filesystem::path(QUENBOR_SOURCE_DIR) / "tests/fuzz/corpus/font";
}

class BitmapFontCorpusTest : public RenderDeviceTextFixture {};

TEST_F(BitmapFontCorpusTest, EachDescriptionLoadsAGlyphTableInsideTheImageOrIsReported) {
  std::filesystem::path folder = FontCorpusFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  // The same 128 × 64 image the corpus was written against.
  fontmaker::MadeFont made = WriteFont("corpus", fontmaker::FontStyle());
  // The glyph bounds checked in the loop are these literal sizes, so a different image ends the
  // test here.
  ASSERT_EQ(made.width, 128);
  ASSERT_EQ(made.bitmapHeight, 64);
  int loaded = 0;
  int reported = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    WriteDescription("corpus", testsupport::ReadWholeFile(entry.path().string()));
    try {
      AssertionCatchScope scope;
      ObjectSmartPointer<BitmapFont> font = LoadFont("corpus", 0);
      ++loaded;
      // The file name's prefix states the expected outcome: "error-" must not load and "ok-" must
      // not be reported; a name with neither may do either.
      EXPECT_EQ(name.rfind("error-", 0), std::string::npos) << "should have been refused";
      for (const CharInfo& info : font->charInfo) {
        // Edges are exclusive: a glyph at x 120 may be 8 wide, ending at 128, but not 9.
        EXPECT_TRUE(info.x >= 0 && info.x + info.bWidth <= 128) << info.code;
        EXPECT_TRUE(info.y >= 0 && info.y + font->_fontHeight <= 64) << info.code;
      }
    } catch (const AssertionFailedException& e) {
      ++reported;
      EXPECT_EQ(name.rfind("ok-", 0), std::string::npos) << e.Message();
    }
  }
  // An empty or thinned-out folder would pass the loop unnoticed, so at least 6 loads and 41
  // reports are required.
  EXPECT_GT(loaded, 5);
  EXPECT_GT(reported, 40);
}

}  // namespace
