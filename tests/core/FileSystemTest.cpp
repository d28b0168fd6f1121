// Non-replacing moves, deletion, syncing, what stands at a path, and copies that appear whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/FileSystem.h"
#include "support/TempFolder.h"

namespace {

// The tests set up files, folders, pipes and links in a temporary folder, make one call on them,
// then check both its result and what is left on disk. The platform functions report the cause of
// a failure through errno, and the Windows-style MoveFileA and DeleteFileA through GetLastError,
// so each is read before another file call can overwrite it. SeedFile is driven from a table of
// starting states, with a folder of its own for each row.
TEST(FileSystemTest, AMoveOntoAnExistingNameFailsAndChangesNothing) {
  testsupport::TempFolder folder;
  folder.Write("Storage.xml", "new");
  folder.Write("Storage.xml.bak", "old");
  // A call that succeeds does not reset errno, so it is cleared first and EEXIST can only come
  // from this move.
  errno = 0;
  EXPECT_FALSE(platform::MoveFileNoReplace(folder.File("Storage.xml"), folder.File("Storage.xml.bak")));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(folder.Read("Storage.xml"), "new");
  EXPECT_EQ(folder.Read("Storage.xml.bak"), "old");
  EXPECT_FALSE(MoveFileA(folder.File("Storage.xml").c_str(), folder.File("Storage.xml.bak").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(folder.Read("Storage.xml.bak"), "old");
}

TEST(FileSystemTest, AMoveToAFreeNameRenamesWithMappedPaths) {
  testsupport::TempFolder folder;
  folder.Write("Storage.xml", "data");
  // The file on disk is Storage.xml but the source is given as storage.XML, so the move succeeds
  // only when the name is matched without regard to case.
  EXPECT_TRUE(MoveFileA((folder.Path() + "storage.XML").c_str(), (folder.Path() + "Storage.xml.bak").c_str()));
  EXPECT_FALSE(folder.Exists("Storage.xml"));
  EXPECT_EQ(folder.Read("Storage.xml.bak"), "data");
  EXPECT_FALSE(platform::MoveFileNoReplace(folder.File("absent"), folder.File("other")));
  EXPECT_EQ(errno, ENOENT);
}

TEST(FileSystemTest, DeleteAndSync) {
  testsupport::TempFolder folder;
  folder.Write("a.txt", "x");
  EXPECT_TRUE(platform::SyncFileAndFolder(folder.File("a.txt")));
  EXPECT_TRUE(DeleteFileA(folder.File("A.TXT").c_str()));
  EXPECT_FALSE(folder.Exists("a.txt"));
  // The exact name is used this time, so the failure shows that A.TXT above really removed a.txt.
  EXPECT_FALSE(DeleteFileA(folder.File("a.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(platform::SyncFileAndFolder(folder.File("a.txt")));
}

TEST(FileSystemTest, WhatStandsAtAPathIsTold) {
  testsupport::TempFolder folder;
  folder.Write("text", "x");
  folder.Write("empty", "");
  std::filesystem::create_directory(folder.File("folder"));
  ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
  // The link's target is never created: the link itself exists, yet the path counts as missing, so
  // the check has to follow links.
  ASSERT_EQ(symlink(folder.File("gone").c_str(), folder.File("dangling").c_str()), 0);
  struct Case {
    const char* name;
    bool missing;
    bool empty;
  };
  // A pipe and a folder are neither missing nor empty files, so size alone cannot decide. The path
  // text/below runs through a regular file as if it were a folder, which the system reports as
  // ENOTDIR rather than ENOENT, and it must count as missing too.
  const Case cases[] = {
      {"text", false, false},  {"empty", false, true},     {"folder", false, false}, {"pipe", false, false},
      {"gone", true, false},   {"text/below", true, false}, {"dangling", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsMissing(folder.File(c.name)), c.missing) << c.name;
    EXPECT_EQ(platform::IsEmptyFile(folder.File(c.name)), c.empty) << c.name;
  }
}

// One first-start copy: what stood at the source and at the target before, and what it left.
struct SeedCase {
  const char* name;
  const char* source;    // the source's text; null: none, "/": a folder, "|": a pipe
  const char* target;    // the target's text before; null: none
  const char* fresh;     // a ".new" left before; null: none, "/dev/full": a link to a full device
  // Permits replacing a target of zero length only; a target with content stays even when this is
  // true.
  bool replaceEmpty;
  platform::SeedResult result;
  // Zero means errno is not checked, as in the TARGET_EXISTS and SOURCE_MISSING rows, which still
  // have a cause.
  int error;             // errno after a failure
  const char* cause;     // the cause after a failure
  const char* after;     // the target's text after; null: none
};

TEST(FileSystemTest, ASeededCopyAppearsWholeOrNotAtAllAndNeverReplacesContent) {
  using platform::SeedResult;
  // In the row with a copy cut short, "<Sto" waits in Storage.xml.new and the target must still
  // end as the full "<Storage/>", so the leftover is neither kept nor appended to. The full disk
  // is staged by a link at the ".new" name, because writes to /dev/full fail with ENOSPC.
  const SeedCase cases[] = {
      {"a first copy", "<Storage/>", nullptr, nullptr, false, SeedResult::SEEDED, 0, "", "<Storage/>"},
      {"over a copy cut short", "<Storage/>", nullptr, "<Sto", false, SeedResult::SEEDED, 0, "", "<Storage/>"},
      {"over an empty file", "<Storage/>", "", nullptr, true, SeedResult::SEEDED, 0, "", "<Storage/>"},
      {"an empty file kept", "<Storage/>", "", nullptr, false, SeedResult::TARGET_EXISTS, 0, "File exists", ""},
      {"content kept", "<Storage/>", "<Played/>", nullptr, true, SeedResult::TARGET_EXISTS, 0, "File exists",
       "<Played/>"},
      {"no source", nullptr, nullptr, nullptr, false, SeedResult::SOURCE_MISSING, 0, "No such file or directory",
       nullptr},
      {"a folder as the source", "/", nullptr, nullptr, false, SeedResult::SOURCE_FAILED, EISDIR, "Is a directory",
       nullptr},
      {"a pipe as the source", "|", nullptr, nullptr, false, SeedResult::SOURCE_FAILED, EINVAL, "Not a regular file",
       nullptr},
      {"a full disk", "<Storage/>", nullptr, "/dev/full", false, SeedResult::TARGET_FAILED, ENOSPC,
       "No space left on device", nullptr},
  };
  alarm(10);  // a pipe that held the copy would end the run here
  for (const SeedCase& c : cases) {
    testsupport::TempFolder folder;
    if (c.source != nullptr && std::string(c.source) == "/") {
      std::filesystem::create_directory(folder.File("shipped.xml"));
    } else if (c.source != nullptr && std::string(c.source) == "|") {
      // Nobody writes to this pipe, so a blocking open for reading would wait until the alarm.
      ASSERT_EQ(mkfifo(folder.File("shipped.xml").c_str(), 0600), 0);
    } else if (c.source != nullptr) {
      folder.Write("shipped.xml", c.source);
    }
    if (c.target != nullptr) {
      folder.Write("Storage.xml", c.target);
    }
    if (c.fresh != nullptr && std::string(c.fresh) == "/dev/full") {
      ASSERT_EQ(symlink("/dev/full", folder.File("Storage.xml.new").c_str()), 0);
    } else if (c.fresh != nullptr) {
      folder.Write("Storage.xml.new", c.fresh);
    }
    // The setup above may have left a value in errno, which must not pass for the error of
    // SeedFile.
    errno = 0;
    std::string cause;
    EXPECT_EQ(platform::SeedFile(folder.File("shipped.xml"), folder.File("Storage.xml"), c.replaceEmpty, cause),
              c.result)
        << c.name;
    if (c.error != 0) {
      EXPECT_EQ(errno, c.error) << c.name << ": " << std::strerror(errno);
    }
    if (c.result != SeedResult::SEEDED) {
      EXPECT_EQ(cause, c.cause) << c.name;
    }
    EXPECT_EQ(folder.Exists("Storage.xml"), c.after != nullptr) << c.name;
    if (c.after != nullptr) {
      EXPECT_EQ(folder.Read("Storage.xml"), c.after) << c.name;
    }
    // The ".new" may be a link, so lstat looks at the link itself instead of following it; a
    // nonzero result means that nothing stands at the name.
    struct stat status;
    EXPECT_NE(lstat(folder.File("Storage.xml.new").c_str(), &status), 0) << c.name << ": a \".new\" is left";
  }
  // A pending alarm would otherwise end a later test of the same process.
  alarm(0);
}

TEST(FileSystemTest, ASeededCopyIntoAMissingFolderFailsOnTheTargetSide) {
  testsupport::TempFolder folder;
  folder.Write("shipped.xml", "<Storage/>");
  errno = 0;
  std::string cause;
  // The source is readable here, so the missing folder "absent" is to blame. The cause text equals
  // that of a missing source, and only the result tells the two apart.
  EXPECT_EQ(platform::SeedFile(folder.File("shipped.xml"), folder.File("absent/Storage.xml"), false, cause),
            platform::SeedResult::TARGET_FAILED);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(cause, "No such file or directory");
}

}  // namespace
