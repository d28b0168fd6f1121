// Every input of the WAV reader's fuzzing corpus either opens and reads all its frames or is refused; none crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/WavReader.h"

namespace {

using platform::WavReader;

std::filesystem::path CorpusFolder() { return std::filesystem::path(QUENBOR_SOURCE_DIR) / "tests/fuzz/corpus/wav"; }

// Reads to the end in blocks that do not divide the data evenly; the number of frames read.
size_t ReadEveryFrame(WavReader& reader) {
  std::vector<float> stereo(2 * 1000);
  size_t total = 0;
  for (size_t got; (got = reader.Read(stereo.data(), 1000)) != 0; total += got) {
  }
  return total;
}

TEST(WavCorpus, EachInputOpensAndReadsEveryFrameOrIsRefused) {
  std::filesystem::path folder = CorpusFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int opened = 0;
  int refused = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    WavReader reader;
    WavReader::OpenResult result = reader.Open(entry.path().string());
    ASSERT_NE(result, WavReader::OpenResult::CANNOT_OPEN);
    if (result == WavReader::OpenResult::OK) {
      ++opened;
      EXPECT_EQ(name.rfind("error-", 0), std::string::npos) << "should have been refused";
      EXPECT_EQ(ReadEveryFrame(reader), reader.Frames());
      ASSERT_TRUE(reader.Rewind());
      EXPECT_EQ(ReadEveryFrame(reader), reader.Frames());
    } else {
      ++refused;
      EXPECT_EQ(name.rfind("ok-", 0), std::string::npos) << "should have opened";
    }
  }
  EXPECT_GT(opened, 20);
  EXPECT_GT(refused, 25);
}

}  // namespace
