// Every input of the reader's fuzzing corpus either parses or is reported, also while an exception
// propagates; none crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/XmlDocumentRead.h"
#include "support/TempFolder.h"

namespace {

std::filesystem::path CorpusFolder() { return std::filesystem::path(QUENBOR_SOURCE_DIR) / "tests/fuzz/corpus/xml"; }

TEST(XmlCorpus, EachInputParsesOrIsReportedAndWhatParsesReadsBackTheSame) {
  std::filesystem::path folder = CorpusFolder();
  // The iterator below throws on a folder that is not there; stopping here gives a failure that
  // names the path instead.
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int parsed = 0;
  int reported = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    std::string text = testsupport::ReadWholeFile(entry.path().string());
    std::string name = entry.path().filename().string();
    AssertionCatchScope scope;
    try {
      ObjectSmartPointer<XmlDocument> d(new XmlDocumentRead(text.data(), text.data() + text.size()));
      // The written text is not compared with the input, since writing may change its form. It is
      // read and written once more, and the second writing must equal the first.
      std::string written = XmlToString(d);
      ObjectSmartPointer<XmlDocument> again(new XmlDocumentRead(written.data(), written.data() + written.size()));
      EXPECT_EQ(XmlToString(again), written) << name;
      ++parsed;
      // The start of a file's name states the expected outcome: "error-" must be refused and "ok-"
      // must parse, while other names may go either way. With position 0, rfind finds the prefix
      // only at the start.
      EXPECT_EQ(name.rfind("error-", 0), std::string::npos) << name << " should have been refused";
    } catch (const AssertionFailedException& e) {
      ++reported;
      EXPECT_EQ(name.rfind("ok-", 0), std::string::npos) << name << ": " << e.Message();
    }
  }
  // The bounds keep the test from passing on an empty or one-sided corpus.
  EXPECT_GT(parsed, 3);
  EXPECT_GT(reported, 45);
  CheckAllObjectsDestroyed();
}

// The reading a destructor does while an exception propagates: the input's file read, and its first line
// set as an element's name.
struct ReadingWhileUnwinding {
  std::string path;
  std::string name;
  bool* completed;
  // This runs while the runtime_error propagates, when a second exception leaving it would end the
  // program. The flag is set last, so it shows that both the reading and the naming came to their
  // end.
  ~ReadingWhileUnwinding() noexcept(false) {
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(path));
    if (document->GetRoot() != NULL) {
      document->GetRoot()->MarkAllVisited();
    }
    ObjectSmartPointer<XmlElement> element(new XmlElement(name));
    *completed = true;
  }
};

TEST(XmlCorpus, EachInputReadWhileAnExceptionPropagatesStopsAndLeavesNothing) {
  testsupport::TempFolder folder;
  int count = 0;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(CorpusFolder())) {
    const std::string text = testsupport::ReadWholeFile(entry.path().string());
    folder.Write("input.xml", text);
    bool completed = false;
    try {
      // The object exists before the throw, so unwinding runs its destructor. An input without a
      // line feed is taken whole as the name, because substr accepts npos as its length.
      ReadingWhileUnwinding reading{folder.File("input.xml"), text.substr(0, text.find('\n')), &completed};
      throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(completed) << entry.path().filename();
    ++count;
  }
  EXPECT_GT(count, 50);
  CheckAllObjectsDestroyed();
}

}  // namespace
