// Tests of opening files by engine path into an owning handle, and of the one way files are opened to be read.
#include "platform/FilePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "support/EveryKindOfEntry.h"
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

// What can stand under a name, and what opening it to read gives: the text, or the reason. A pipe
// without a writer is refused at once (the alarm ends a run that waits).
TEST(OpenFileTest, OnlyARegularFileOpensToBeReadAndEveryOtherThingIsRefusedByName) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "abc"));
  struct Case {
    const char* name;
    const char* text;  // null: refused
    int error;
    const char* cause;
  };
  const Case cases[] = {
      {"text", "abc", 0, ""},
      {"empty", "", 0, ""},
      {"link", "abc", 0, ""},
      {"folder", nullptr, EISDIR, "Is a directory"},
      {"pipe", nullptr, EINVAL, "Not a regular file"},
      {"device", nullptr, EINVAL, "Not a regular file"},
      {"gone", nullptr, ENOENT, "No such file or directory"},
      {"dangling", nullptr, ENOENT, "No such file or directory"},
      {"text/below", nullptr, ENOTDIR, "Not a directory"},
  };
  alarm(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errno = 0;
    platform::FileToRead file = platform::OpenToRead(folder.File(c.name));
    EXPECT_EQ(file.handle != nullptr, c.text != nullptr);
    EXPECT_EQ(file.error, c.error);
    EXPECT_EQ(file.cause, c.cause);
    std::string bytes, cause;
    EXPECT_EQ(platform::ReadWholeFile(folder.File(c.name), bytes, cause), c.text != nullptr);
    EXPECT_EQ(cause, c.cause);
    if (c.text != nullptr) {
      EXPECT_EQ(ReadAll(file.handle.get()), c.text);
      EXPECT_EQ(bytes, c.text);
      EXPECT_EQ(fcntl(fileno(file.handle.get()), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
      EXPECT_EQ(fcntl(fileno(file.handle.get()), F_GETFL) & O_NONBLOCK, 0);
    } else {
      EXPECT_EQ(errno, c.error);
    }
  }
  alarm(0);
}

}  // namespace
