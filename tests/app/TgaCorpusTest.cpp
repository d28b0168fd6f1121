// Every input of the TGA reader's fuzzing corpus either loads within the image limits or is reported; none crashes.
#include <filesystem>

#include "ImageLoaderFixture.h"

namespace {

std::filesystem::path TgaCorpusFolder() { return std::filesystem::path(QUENBOR_SOURCE_DIR) / "tests/fuzz/corpus/tga"; }

class TgaCorpusTest : public ImageLoaderTestBase {};

TEST_F(TgaCorpusTest, EachInputLoadsWithinTheLimitsOrIsReported) {
  std::filesystem::path folder = TgaCorpusFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int loaded = 0;
  int reported = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    // The loader picks its decoder by the name's ending.
    _folder.Write(name + ".tga", testsupport::ReadWholeFile(entry.path().string()));
    ImageLoader::_jpegPairFirst = false;
    Image image;
    std::string failure = TryLoad(File(name + ".tga"), image);
    if (failure.empty()) {
      ++loaded;
      EXPECT_EQ(image.components, 4);
      EXPECT_TRUE(1 <= image.width && image.width <= MAX_SQUARE / MAX_ROWS) << image.width;
      EXPECT_TRUE(1 <= image.height && image.height <= MAX_ROWS) << image.height;
      EXPECT_EQ(name.rfind("error-", 0), std::string::npos) << "should have been refused";
    } else {
      ++reported;
      EXPECT_EQ(name.rfind("ok-", 0), std::string::npos) << failure;
    }
    Image info;
    ReadImageInfo(info, File(name + ".tga"));
  }
  EXPECT_GT(loaded, 10);
  EXPECT_GT(reported, 25);
}

}  // namespace
