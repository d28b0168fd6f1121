// Tests of opening files by engine path into an owning handle: the one way files are opened to be read
// and written, whole files written, and streams made of descriptors.
#include "platform/FilePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/EveryKindOfEntry.h"
#include "support/ResourceLimits.h"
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
    platform::FileHandle file = platform::OpenToRead(folder.File(c.enginePath)).handle;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file.get()), "ascent = 3");
  }
}

TEST(OpenFileTest, AMissingFileGivesAnEmptyHandle) {
  testsupport::TempFolder folder;
  EXPECT_EQ(platform::OpenToRead(folder.File("missing.txt")).handle, nullptr);
  platform::OpenedFile written = platform::OpenToWrite(folder.File("missing\\file.txt"), "wb");
  EXPECT_EQ(written.handle, nullptr);
  EXPECT_EQ(written.error, ENOENT);
  EXPECT_EQ(written.cause, "No such file or directory");
}

TEST(OpenFileTest, TheFileIsClosedWhenTheHandleGoes) {
  testsupport::TempFolder folder;
  int descriptor = -1;
  {
    platform::FileHandle file = platform::OpenToWrite(folder.File("new.txt"), "wb").handle;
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
      {"hard link", "abc", 0, ""},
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
    platform::OpenedFile file = platform::OpenToRead(folder.File(c.name));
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

// Whether a regular file, and not a link, stands at the path.
bool IsRegularFile(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A socket bound at the path; -1 when it could not be made.
int BindSocket(const std::string& path) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  if (socket < 0 || path.size() >= sizeof address.sun_path) {
    return -1;
  }
  path.copy(address.sun_path, path.size());
  return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? socket : -1;
}

// What can stand under a name, and what opening it to be written makes of it: the file written with
// "+", or the reason. A link, a pipe, a socket or a second name of a file is put aside for a fresh file
// and what a link led to, or the other name, stays as it was; with 'x' whatever stands there stays; a
// pipe never holds the open (the alarm ends a run that waits).
TEST(OpenFileTest, OnlyARegularFileIsWrittenAndALinkOrAPipeInItsPlaceIsReplacedByAFreshOne) {
  struct Case {
    const char* name;
    const char* mode;
    const char* written;  // the file's text after "+" was written; null: refused
    int error;
    const char* cause;
  };
  const Case cases[] = {
      {"text", "ab", "abc+", 0, ""},
      {"text", "wb", "+", 0, ""},
      {"text", "a+", "abc+", 0, ""},
      {"text", "w", "+", 0, ""},
      {"empty", "ab", "+", 0, ""},
      {"gone", "ab", "+", 0, ""},
      {"gone", "wb", "+", 0, ""},
      {"link", "ab", "+", 0, ""},
      {"link", "wb", "+", 0, ""},
      {"dangling", "ab", "+", 0, ""},
      {"hard link", "ab", "+", 0, ""},
      {"hard link", "wb", "+", 0, ""},
      {"hard link", "a+", "+", 0, ""},
      {"device", "wb", "+", 0, ""},
      {"pipe", "ab", "+", 0, ""},
      {"pipe", "wb", "+", 0, ""},
      {"held pipe", "ab", "+", 0, ""},
      {"socket", "wb", "+", 0, ""},
      {"folder", "ab", nullptr, EISDIR, "Is a directory"},
      {"folder", "wb", nullptr, EISDIR, "Is a directory"},
      {"text/below", "wb", nullptr, ENOTDIR, "Not a directory"},
      {"gone", "wbx", "+", 0, ""},
      {"gone", "w+x", "+", 0, ""},
      {"text", "wbx", nullptr, EEXIST, "File exists"},
      {"empty", "wbx", nullptr, EEXIST, "File exists"},
      {"link", "wbx", nullptr, EEXIST, "File exists"},
      {"dangling", "wbx", nullptr, EEXIST, "File exists"},
      {"hard link", "wbx", nullptr, EEXIST, "File exists"},
      {"pipe", "wbx", nullptr, EEXIST, "File exists"},
      {"folder", "wbx", nullptr, EEXIST, "File exists"},
      {"text", "abx", nullptr, EINVAL, "Not a mode that writes: abx"},
      {"text", "rb", nullptr, EINVAL, "Not a mode that writes: rb"},
      {"text", "r+", nullptr, EINVAL, "Not a mode that writes: r+"},
  };
  alarm(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + c.mode);
    testsupport::TempFolder folder;
    ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "abc"));
    ASSERT_EQ(mkfifo(folder.File("held pipe").c_str(), 0600), 0);
    const int reader = open(folder.File("held pipe").c_str(), O_RDONLY | O_NONBLOCK);
    const int socket = BindSocket(folder.File("socket"));
    ASSERT_GE(reader, 0);
    ASSERT_GE(socket, 0);
    errno = 0;
    platform::OpenedFile file = platform::OpenToWrite(folder.File(c.name), c.mode);
    EXPECT_EQ(file.handle != nullptr, c.written != nullptr);
    EXPECT_EQ(file.error, c.error);
    EXPECT_EQ(file.cause, c.cause);
    if (c.written != nullptr) {
      EXPECT_EQ(fcntl(fileno(file.handle.get()), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
      EXPECT_EQ(fcntl(fileno(file.handle.get()), F_GETFL) & O_NONBLOCK, 0);
      std::fputs("+", file.handle.get());
      EXPECT_EQ(std::fclose(file.handle.release()), 0);
      EXPECT_TRUE(IsRegularFile(folder.File(c.name)));
      EXPECT_EQ(folder.Read(c.name), c.written);
    } else {
      EXPECT_EQ(errno, c.error);
    }
    // Nothing a link led to, nor another name's file, was written, nor made.
    EXPECT_EQ(folder.Read("text"), std::string(c.name) == "text" && c.written != nullptr ? c.written : "abc");
    EXPECT_EQ(folder.Read("shared"), "abc");
    EXPECT_EQ(folder.Exists("gone"), std::string(c.name) == "gone" && c.written != nullptr);
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the reader of the pipe";
    close(reader);
    close(socket);
  }
  alarm(0);
}

// A folder that cannot be changed keeps the link at the name: the open fails and says so.
TEST(OpenFileTest, ALinkThatCannotBeRemovedIsAFailureThatSaysSo) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "abc"));
  EXPECT_EXIT(
      {
        // As root, the folder's mode binds only without the capabilities that pass it.
        if (!testsupport::DropAllCapabilities() || chmod(folder.Path().c_str(), 0500) != 0) {
          _exit(2);
        }
        platform::OpenedFile file = platform::OpenToWrite(folder.File("link"), "wb");
        _exit(file.handle == nullptr && file.error == EACCES &&
                      file.cause == "A symbolic link stands at the name and cannot be removed (Permission denied)" &&
                      folder.Read("text") == "abc"
                  ? 0
                  : 1);
      },
      ::testing::ExitedWithCode(0), "");
  chmod(folder.Path().c_str(), 0700);
}

// What WriteWholeFile makes of each thing at the name: the bytes written to a regular file of that
// name, or the reason. A link is replaced and what it led to stays as it was.
TEST(OpenFileTest, AWholeFileIsWrittenInPlaceOfWhatStandsAtTheNameOrTheCauseIsGiven) {
  struct Case {
    const char* name;
    bool written;
    int error;
    const char* cause;
  };
  const Case cases[] = {
      {"text", true, 0, ""},
      {"gone", true, 0, ""},
      {"link", true, 0, ""},
      {"dangling", true, 0, ""},
      {"hard link", true, 0, ""},
      {"folder", false, EISDIR, "Is a directory"},
      {"text/below", false, ENOTDIR, "Not a directory"},
  };
  alarm(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "abc"));
    std::string cause;
    errno = 0;
    EXPECT_EQ(platform::WriteWholeFile(folder.File(c.name), std::string("new\0bytes", 9), cause), c.written);
    EXPECT_EQ(cause, c.cause);
    if (c.written) {
      EXPECT_TRUE(IsRegularFile(folder.File(c.name)));
      EXPECT_EQ(folder.Read(c.name), std::string("new\0bytes", 9));
    } else {
      EXPECT_EQ(errno, c.error);
      EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder")));
    }
    EXPECT_EQ(folder.Read("text"), std::string(c.name) == "text" ? std::string("new\0bytes", 9) : "abc");
    EXPECT_EQ(folder.Read("shared"), "abc");
  }
  alarm(0);
}

// A pipe at the name is written into only when the caller allows it and something reads it; any
// other pipe, or a link to a read pipe, is replaced by a fresh file as before, and a pipe that nothing
// reads is refused at once (the alarm ends a run that waits).
TEST(OpenFileTest, APipeAtTheNameIsWrittenIntoOnlyWhenAllowedAndElseReplaced) {
  struct Case {
    const char* name;
    platform::AtTheName atTheName;
    const char* file;    // the regular file's text at the name afterwards; null: the pipe stays
    const char* piped;   // what reached the pipe's reader
    int error;
    const char* cause;
  };
  const platform::AtTheName allow = platform::AtTheName::ALLOW_A_PIPE;
  const platform::AtTheName replace = platform::AtTheName::REPLACE_ANYTHING_ELSE;
  const Case cases[] = {
      {"held pipe", allow, nullptr, "+", 0, ""},
      {"held pipe", replace, "+", "", 0, ""},
      {"link to held pipe", allow, "+", "", 0, ""},
      {"pipe", allow, nullptr, "", ENXIO, "A pipe stands at the name and nothing reads it"},
      {"pipe", replace, "+", "", 0, ""},
      {"text", allow, "+", "", 0, ""},
  };
  alarm(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.atTheName == allow ? ", allowed" : ", replaced"));
    testsupport::TempFolder folder;
    ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "abc"));
    ASSERT_EQ(mkfifo(folder.File("held pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink(folder.File("held pipe").c_str(), folder.File("link to held pipe").c_str()), 0);
    const int reader = open(folder.File("held pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    platform::OpenedFile file = platform::OpenToWrite(folder.File(c.name), "wb", c.atTheName);
    EXPECT_EQ(file.handle != nullptr, c.error == 0);
    EXPECT_EQ(file.error, c.error);
    EXPECT_EQ(file.cause, c.cause);
    if (file.handle != nullptr) {
      EXPECT_EQ(fcntl(fileno(file.handle.get()), F_GETFL) & O_NONBLOCK, 0);
      std::fputs("+", file.handle.get());
      EXPECT_EQ(std::fclose(file.handle.release()), 0);
    }
    EXPECT_EQ(IsRegularFile(folder.File(c.name)), c.file != nullptr);
    if (c.file != nullptr) {
      EXPECT_EQ(folder.Read(c.name), c.file);
    }
    char bytes[8] = {};
    const ssize_t got = read(reader, bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0), c.piped);
    close(reader);
  }
  alarm(0);
}

// A descriptor whose access does not fit the mode makes no stream: the failure says why and the
// descriptor is closed, so that nothing is left open; a fitting one is owned by the stream.
TEST(OpenFileTest, AStreamOfADescriptorOwnsItOrClosesItAndSaysWhy) {
  testsupport::TempFolder folder;
  folder.Write("text", "abc");
  struct Case {
    const char* what;
    int access;
    const char* mode;
    int error;
    const char* cause;
  };
  const Case cases[] = {
      {"read in a reading mode", O_RDONLY, "rb", 0, ""},
      {"written in a writing mode", O_WRONLY, "ab", 0, ""},
      {"read in a writing mode", O_RDONLY, "wb", EINVAL, "Invalid argument"},
      {"written in a reading mode", O_WRONLY, "rb", EINVAL, "Invalid argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int descriptor = open(folder.File("text").c_str(), c.access | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    errno = 0;
    platform::OpenedFile stream = platform::StreamOf(descriptor, c.mode);
    EXPECT_EQ(stream.handle != nullptr, c.error == 0);
    EXPECT_EQ(stream.error, c.error);
    EXPECT_EQ(stream.cause, c.cause);
    if (stream.handle != nullptr) {
      EXPECT_EQ(fileno(stream.handle.get()), descriptor);
      stream.handle.reset();
    } else {
      EXPECT_EQ(errno, c.error);
    }
    errno = 0;
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1) << "the descriptor went with the stream or the failure";
    EXPECT_EQ(errno, EBADF);
  }
  EXPECT_EQ(folder.Read("text"), "abc");
}

}  // namespace
