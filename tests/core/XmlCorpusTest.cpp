// Every input of the reader's fuzzing corpus either parses or is reported; none crashes.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/XmlDocumentRead.h"
#include "support/TempFolder.h"

namespace {

std::filesystem::path CorpusFolder() { return std::filesystem::path(QUENBOR_SOURCE_DIR) / "tests/fuzz/corpus/xml"; }

TEST(XmlCorpus, EachInputParsesOrIsReportedAndWhatParsesReadsBackTheSame) {
  std::filesystem::path folder = CorpusFolder();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int parsed = 0;
  int reported = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    std::string text = testsupport::ReadWholeFile(entry.path().string());
    std::string name = entry.path().filename().string();
    AssertionCatchScope scope;
    try {
      ObjectSmartPointer<XmlDocument> d(new XmlDocumentRead(text.data(), text.data() + text.size()));
      std::string written = XmlToString(d);
      ObjectSmartPointer<XmlDocument> again(new XmlDocumentRead(written.data(), written.data() + written.size()));
      EXPECT_EQ(XmlToString(again), written) << name;
      ++parsed;
      EXPECT_EQ(name.rfind("error-", 0), std::string::npos) << name << " should have been refused";
    } catch (const AssertionFailedException& e) {
      ++reported;
      EXPECT_EQ(name.rfind("ok-", 0), std::string::npos) << name << ": " << e.Message();
    }
  }
  EXPECT_GT(parsed, 3);
  EXPECT_GT(reported, 45);
  CheckAllObjectsDestroyed();
}

}  // namespace
