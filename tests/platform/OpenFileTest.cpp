// Tests of opening files by engine path into an owning handle.
#include "platform/FilePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>

#include "support/TempFolder.h"

namespace {

std::string ReadAll(std::FILE* file) {
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text += static_cast<char>(c);
  }
  return text;
}

struct PathCase {
  const char* name;
  const char* enginePath;  // below the temporary folder
};

TEST(OpenFileTest, OpensAnEnginePathWithBackslashesInAnyCase) {
  testsupport::TempFolder folder;
  std::filesystem::create_directory(folder.File("Fonts"));
  folder.Write("Fonts/Small.TXT", "ascent = 3");
  const PathCase cases[] = {
      {"as written", "Fonts/Small.TXT"},
      {"backslashes", "Fonts\\Small.TXT"},
      {"other case", "fonts\\small.txt"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FileHandle file = platform::OpenFile(folder.File(c.enginePath), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file.get()), "ascent = 3");
  }
}

TEST(OpenFileTest, AMissingFileGivesAnEmptyHandle) {
  testsupport::TempFolder folder;
  EXPECT_EQ(platform::OpenFile(folder.File("missing.txt"), "rb"), nullptr);
  EXPECT_EQ(platform::OpenFile(folder.File("missing\\file.txt"), "wb"), nullptr);
}

TEST(OpenFileTest, TheFileIsClosedWhenTheHandleGoes) {
  testsupport::TempFolder folder;
  int descriptor = -1;
  {
    platform::FileHandle file = platform::OpenFile(folder.File("new.txt"), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("kept", file.get());
    descriptor = fileno(file.get());
    EXPECT_NE(fcntl(descriptor, F_GETFD), -1);
  }
  errno = 0;
  EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(folder.Read("new.txt"), "kept");
}

}  // namespace
