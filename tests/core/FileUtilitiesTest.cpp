// FileWrapper, FileAttributesCondition, DirectoryListing and CurrentDirectory on temporary trees.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/CurrentDirectory.h"
#include "core/DirectoryListing.h"
#include "core/FileWrapper.h"
#include "core/ObjectSmartPointer.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// The tests run the file, listing and directory helpers on real files in the fixture's folder, and
// compare either the data or the report that CaptureFailure takes from a failing call. Reports are
// compared word for word, including the text of asserted conditions, so rewording one in the core
// means changing it here. CheckAllObjectsDestroyed ends each test, so a FileWrapper made with new
// is held by an ObjectSmartPointer that lets go of it before then.
class FileUtilitiesTest : public testsupport::LogInTempFolder {
 protected:
  // The base goes first, so whatever it releases is already gone when the objects are checked.
  void TearDown() override {
    testsupport::LogInTempFolder::TearDown();
    CheckAllObjectsDestroyed();
  }
  // A failed ASSERT_EQ leaves only this helper, not the test that called it.
  void MakeFolder(const std::string& name) { ASSERT_EQ(::mkdir(_folder.File(name).c_str(), 0755), 0); }
  // Listings come in no fixed order, so they are sorted before the comparison. The order is by
  // byte: the dot comes before capitals and capitals before small letters, as in ".hidden.png",
  // "B.PNG", "a.png".
  std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FileUtilitiesTest, AMissingFileIsTheErrorReportNamingFileAndMode) {
  std::string name = _folder.File("missing.xml");
  testsupport::ReportedFailure failure = CaptureFailure([&] { FileWrapper file(name, "rb"); });
  EXPECT_EQ(failure.Head(), "Error: Не удалось открыть файл " + name + " в режиме rb\nNo such file or directory");
  EXPECT_EQ(failure.File(), "core/FileWrapper.cpp");
}

TEST_F(FileUtilitiesTest, AMissingFileOutsideAScopeEndsTheProcess) {
  // The statement runs in a child process, so only the child exits with code 1. The expected text
  // is a regular expression matched against its standard error.
  EXPECT_EXIT(FileWrapper("/nonexistent-folder/x.xml", "rb"), ::testing::ExitedWithCode(1),
              "Error: Не удалось открыть файл /nonexistent-folder/x.xml в режиме rb");
}

TEST_F(FileUtilitiesTest, NamesWithAZeroByteFail) {
  // The length is passed because a plain literal would end at the zero byte. c_str() then reads as
  // "a", which differs from the three-byte name, and the assertion fires.
  EXPECT_EQ(CaptureFailure([&] { FileWrapper(std::string("a\0b", 3), "rb"); }).Head(),
            "Assertion failed: fileName.c_str() == fileName");
}

TEST_F(FileUtilitiesTest, AWholeFileReadsBackThroughSeekTellAndRead) {
  // The empty file checks that a size of 0 and a read of nothing work. The other has 8 bytes with
  // a line end, a zero byte and 0xFF, none of which binary mode may change or stop at.
  for (const std::string& bytes : {std::string(), std::string("ab\r\ncd\0\xFF", 8)}) {
    _folder.Write("data.bin", bytes);
    ObjectSmartPointer<FileWrapper> file(new FileWrapper(_folder.File("data.bin"), "rb"));
    // The position at the end of the file is its size in bytes; without the seek back to the
    // start, the read would find nothing left.
    file->Seek(0, SEEK_END);
    int size = file->Tell();
    file->Seek(0, SEEK_SET);
    std::vector<char> text(size, 0);
    file->Read(text);
    EXPECT_EQ(std::string(text.begin(), text.end()), bytes);
  }
}

TEST_F(FileUtilitiesTest, AShortReadNamesTheFileAndABadSeekFails) {
  _folder.Write("short.bin", "abc");
  ObjectSmartPointer<FileWrapper> file(new FileWrapper(_folder.File("short.bin"), "rb"));
  // The size of the buffer is the number of bytes demanded: 4 here, from a file of 3.
  std::vector<char> text(4);
  EXPECT_EQ(CaptureFailure([&] { file->Read(text); }).Head(),
            "Error: Cannot read " + _folder.File("short.bin") + ": it ended before its measured size");
  EXPECT_EQ(CaptureFailure([&] { file->Seek(-10, SEEK_SET); }).Head(),
            "Assertion failed: fseek(_file, offset, origin) == 0");
}

TEST_F(FileUtilitiesTest, TextModeWritesCarriageReturnLineFeedAndBinaryModeWritesBytes) {
  {
    // Both pointers go out of scope before the files are read back, since buffered output may
    // reach the disk only when a file is closed.
    ObjectSmartPointer<FileWrapper> text(new FileWrapper(_folder.File("text.xml"), "w"));
    text->Write(std::string("<a>\n</a>\n"));
    ObjectSmartPointer<FileWrapper> binary(new FileWrapper(_folder.File("binary.bin"), "wb"));
    binary->Write(std::vector<char>{'x', '\n', 'y'});
  }
  EXPECT_EQ(_folder.Read("text.xml"), "<a>\r\n</a>\r\n");
  EXPECT_EQ(_folder.Read("binary.bin"), "x\ny");
}

TEST_F(FileUtilitiesTest, BackslashPathsWithTheWrongCaseStillOpen) {
  MakeFolder("Data");
  _folder.Write("Data/Level.XML", "level");
  // On disk this is Data/Level.XML, so the backslash has to act as a separator and both the folder
  // and the file name have to match without regard to case.
  ObjectSmartPointer<FileWrapper> file(new FileWrapper(_folder.Path() + "data\\level.xml", "rb"));
  std::string text(5, '\0');
  file->Read(text);
  EXPECT_EQ(text, "level");
}

TEST_F(FileUtilitiesTest, ConditionsTestTheMaskedBits) {
  struct Case {
    FileAttributesCondition condition;
    unsigned attributes;
    bool passes;
  };
  FileAttributesCondition all(0, 0);
  // The Exclude calls return a new condition and leave all as it was, since the first two rows
  // below still expect it to pass everything.
  FileAttributesCondition visibleFiles = all.ExcludeDirectories().ExcludeHidden();
  // A condition passes when the attributes masked by _and equal _eq. With _and 0x12 and _eq 0,
  // read-only (0x01) masks to 0 and passes, while hidden (0x02) masks to 0x02 and fails.
  const Case cases[] = {
      {all, FILE_ATTRIBUTE_DIRECTORY, true},
      {all, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, true},
      {visibleFiles, FILE_ATTRIBUTE_NORMAL, true},
      {visibleFiles, FILE_ATTRIBUTE_READONLY, true},
      {visibleFiles, FILE_ATTRIBUTE_DIRECTORY, false},
      {visibleFiles, FILE_ATTRIBUTE_HIDDEN, false},
      {FileAttributesCondition(0x10, 0x10), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN, true},
      {FileAttributesCondition(0x10, 0x10), FILE_ATTRIBUTE_NORMAL, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.condition.Test(c.attributes), c.passes) << c.condition._and << " " << c.attributes;
  }
  EXPECT_EQ(visibleFiles._and, 0x12u);
  EXPECT_EQ(visibleFiles._eq, 0u);
}

TEST_F(FileUtilitiesTest, ConditionMisuseFails) {
  // The bit 0x02 of eq lies outside the mask 0x10, so no masked value could ever equal eq.
  EXPECT_EQ(CaptureFailure([] { FileAttributesCondition(0x10, 0x12); }).Head(), "Assertion failed: (eq & ~and) == 0");
  EXPECT_EQ(CaptureFailure([] { FileAttributesCondition(0, 0).ExcludeHidden().ExcludeHidden(); }).Head(),
            "Assertion failed: (_and & FILE_ATTRIBUTE_HIDDEN) == 0");
  // A mask of 0x10 already covers the directory bit, so excluding directories again is refused
  // just like the doubled ExcludeHidden.
  EXPECT_EQ(CaptureFailure([] { FileAttributesCondition(0x10, 0).ExcludeDirectories(); }).Head(),
            "Assertion failed: (_and & FILE_ATTRIBUTE_DIRECTORY) == 0");
}

TEST_F(FileUtilitiesTest, ListingsFollowPatternAndCondition) {
  MakeFolder("textures");
  MakeFolder("textures/Sub");
  for (const char* name : {"a.png", "B.PNG", "c.jpg", ".hidden.png", "noext"}) {
    _folder.Write(std::string("textures/") + name, "x");
  }
  std::string folder = _folder.Path() + "Textures";
  FileAttributesCondition all(0, 0);
  FileAttributesCondition files = all.ExcludeDirectories().ExcludeHidden();
  struct Case {
    std::string pattern;
    FileAttributesCondition condition;
    std::vector<std::string> names;
  };
  // "*.*" also matches noext, which has no dot, as on Windows. A pattern without wildcards yields
  // the entry itself in its spelling on disk, "textures", and a name that is not there yields an
  // empty list, not a failure.
  const Case cases[] = {
      {folder + "\\*", all, {".", "..", ".hidden.png", "B.PNG", "Sub", "a.png", "c.jpg", "noext"}},
      {folder + "\\*", files, {"B.PNG", "a.png", "c.jpg", "noext"}},
      {folder + "\\*.*", files, {"B.PNG", "a.png", "c.jpg", "noext"}},
      {folder + "\\*.png", all, {".hidden.png", "B.PNG", "a.png"}},
      {folder + "\\?.jpg", files, {"c.jpg"}},
      {folder + "\\*.tga", all, {}},
      {folder, all, {"textures"}},
      {_folder.Path() + "missing", all, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(DirectoryListing(c.pattern, c.condition)), c.names) << c.pattern;
  }
}

TEST_F(FileUtilitiesTest, AMissingFolderIsADataErrorNamingThePattern) {
  // Here the folder that should be searched is missing, which is an error, unlike a missing last
  // name.
  std::string pattern = _folder.Path() + "missing\\*";
  EXPECT_EQ(CaptureFailure([&] { DirectoryListing(pattern, FileAttributesCondition(0, 0)); }).Head(),
            "Error: Cannot list \"" + pattern + "\": its folder is missing or cannot be read");
}

TEST_F(FileUtilitiesTest, CurrentDirectoryFollowsTheProcess) {
  // The test program moves into its run folder after start-up; the start directory stays where it began.
  EXPECT_EQ(startDirectory, testing::UnitTest::GetInstance()->original_working_dir());
  std::string before = CurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectoryA(_folder.Path().c_str()));
  std::string inside = CurrentDirectory();
  // The current directory belongs to the whole process, so it is put back before any check of what
  // was read.
  ASSERT_TRUE(SetCurrentDirectoryA(before.c_str()));
  // The closing separator is cut off, and realpath resolves links on the way to the temporary
  // folder, because the system reports the current directory with its links resolved.
  std::string expected = _folder.Path().substr(0, _folder.Path().size() - 1);
  char resolved[4096];
  ASSERT_NE(::realpath(expected.c_str(), resolved), nullptr);
  EXPECT_EQ(inside, resolved);
  EXPECT_EQ(CurrentDirectory(), before);
}

}  // namespace
