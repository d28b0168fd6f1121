// Non-replacing moves, deletion, syncing, what stands at a path, plain copies and copies that appear whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "platform/FileSystem.h"
#include "support/EveryKindOfEntry.h"
#include "support/Leftovers.h"
#include "support/ResourceLimits.h"
#include "support/TempFolder.h"

namespace {

TEST(FileSystemTest, AMoveOntoAnExistingNameFailsAndChangesNothing) {
  testsupport::TempFolder folder;
  folder.Write("Storage.xml", "new");
  folder.Write("Storage.xml.bak", "old");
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
  EXPECT_FALSE(DeleteFileA(folder.File("a.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(platform::SyncFileAndFolder(folder.File("a.txt")));
}

// One plain copy: what it was asked to copy onto what, and what it made of it.
struct CopyCase {
  const char* source;     // an entry of every kind's folder, or "shipped" (the text "copied")
  const char* target;     // an entry of every kind's folder
  BOOL failIfExists;
  DWORD error;            // ERROR_SUCCESS: the target is a regular file holding "copied"
};

// What CopyFileA makes of each thing at the target: a regular file of that name with the copy, or the
// reason. A link or a second name at the target is replaced, never written through; with
// failIfExists anything at the name, a link to nothing among them, is left as it is; a pipe never
// holds the copy (the alarm ends a run that waits).
TEST(FileSystemTest, ACopyWritesARegularFileOfTheTargetNameAndNothingALinkLeadsTo) {
  const CopyCase cases[] = {
      {"shipped", "gone", TRUE, ERROR_SUCCESS},
      {"shipped", "text", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "empty", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "link", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "dangling", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "hard link", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "device", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "pipe", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "folder", TRUE, ERROR_FILE_EXISTS},
      {"shipped", "text/below", TRUE, ERROR_PATH_NOT_FOUND},
      {"shipped", "gone", FALSE, ERROR_SUCCESS},
      {"shipped", "text", FALSE, ERROR_SUCCESS},
      {"shipped", "link", FALSE, ERROR_SUCCESS},
      {"shipped", "dangling", FALSE, ERROR_SUCCESS},
      {"shipped", "hard link", FALSE, ERROR_SUCCESS},
      {"shipped", "pipe", FALSE, ERROR_SUCCESS},
      {"shipped", "device", FALSE, ERROR_SUCCESS},
      {"shipped", "folder", FALSE, ERROR_ACCESS_DENIED},
      {"shipped", "text/below", FALSE, ERROR_PATH_NOT_FOUND},
      {"gone", "empty", FALSE, ERROR_FILE_NOT_FOUND},
      {"folder", "empty", FALSE, ERROR_ACCESS_DENIED},
  };
  alarm(10);
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " onto " + c.target + (c.failIfExists ? ", must be new" : ""));
    testsupport::TempFolder folder;
    ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "abc"));
    folder.Write("shipped", "copied");
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CopyFileA(folder.File(c.source).c_str(), folder.File(c.target).c_str(), c.failIfExists) != FALSE,
              c.error == ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), c.error);
    const std::string target(c.target);
    if (c.error == ERROR_SUCCESS) {
      struct stat status;
      ASSERT_EQ(lstat(folder.File(c.target).c_str(), &status), 0);
      EXPECT_TRUE(S_ISREG(status.st_mode));
      EXPECT_EQ(folder.Read(c.target), "copied");
    } else if (target == "empty") {
      EXPECT_EQ(folder.Read("empty"), "");
    }
    // Nothing a link led to, nor another name's file, was written, nor made.
    EXPECT_EQ(folder.Read("text"), target == "text" && c.error == ERROR_SUCCESS ? "copied" : "abc");
    EXPECT_EQ(folder.Read("shared"), "abc");
    EXPECT_EQ(folder.Exists("gone"), target == "gone" && c.error == ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("folder")));
  }
  alarm(0);
}

// A disk that fills while the copy is written (a file that may not grow past 4 KiB stands for it): the
// copy cut short is removed, whether the target had to be new or not.
TEST(FileSystemTest, ACopyThatCannotBeWrittenLeavesNoTarget) {
  testsupport::TempFolder folder;
  folder.Write("shipped.xml", "<Storage>" + std::string(64 * 1024, ' ') + "</Storage>");
  for (BOOL failIfExists : {TRUE, FALSE}) {
    SCOPED_TRACE(failIfExists ? "must be new" : "may replace");
    BOOL copied = TRUE;
    {
      testsupport::FileSizeLimit full(4096);
      copied = CopyFileA(folder.File("shipped.xml").c_str(), folder.File("Storage.xml").c_str(), failIfExists);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(folder.Exists("Storage.xml"));
  }
}

TEST(FileSystemTest, WhatStandsAtAPathIsTold) {
  testsupport::TempFolder folder;
  ASSERT_TRUE(testsupport::MakeEveryKindOfEntry(folder, "x"));
  struct Case {
    const char* name;
    bool missing;
    bool empty;
  };
  const Case cases[] = {
      {"text", false, false},   {"empty", false, true},      {"folder", false, false},  {"pipe", false, false},
      {"link", false, false},   {"device", false, false},    {"gone", true, false},     {"text/below", true, false},
      {"dangling", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsMissing(folder.File(c.name)), c.missing) << c.name;
    EXPECT_EQ(platform::IsEmptyFile(folder.File(c.name)), c.empty) << c.name;
  }
}

// One first-start copy: what stood at the source, at the target and under the temporary's name
// before, and what it left.
struct SeedCase {
  const char* name;
  const char* source;    // the source's text; null: none, "/": a folder, "|": a pipe
  const char* target;    // the target's text before; null: none
  testsupport::Leftover fresh;  // what stood under "Storage.xml.new"
  bool replaceEmpty;
  platform::SeedResult result;
  const char* cause;     // the cause after a failure
  const char* after;     // the target's text after; null: none
};

TEST(FileSystemTest, ASeededCopyAppearsWholeOrNotAtAllAndNeverReplacesContentNorWritesThroughALeftover) {
  using platform::SeedResult;
  using testsupport::Leftover;
  const SeedCase cases[] = {
      {"a first copy", "<Storage/>", nullptr, Leftover::NONE, false, SeedResult::SEEDED, "", "<Storage/>"},
      {"over a copy cut short", "<Storage/>", nullptr, Leftover::FILE, false, SeedResult::SEEDED, "", "<Storage/>"},
      {"beside a link elsewhere", "<Storage/>", nullptr, Leftover::LINK_ELSEWHERE, false, SeedResult::SEEDED, "",
       "<Storage/>"},
      {"beside a link to nothing", "<Storage/>", nullptr, Leftover::DANGLING_LINK, false, SeedResult::SEEDED, "",
       "<Storage/>"},
      {"beside an empty folder", "<Storage/>", nullptr, Leftover::EMPTY_FOLDER, false, SeedResult::SEEDED, "",
       "<Storage/>"},
      {"beside a folder with a file", "<Storage/>", nullptr, Leftover::FOLDER_WITH_ENTRY, false, SeedResult::SEEDED,
       "", "<Storage/>"},
      {"over an empty file", "<Storage/>", "", Leftover::NONE, true, SeedResult::SEEDED, "", "<Storage/>"},
      {"an empty file kept", "<Storage/>", "", Leftover::NONE, false, SeedResult::TARGET_EXISTS, "File exists", ""},
      {"content kept", "<Storage/>", "<Played/>", Leftover::NONE, true, SeedResult::TARGET_EXISTS, "File exists",
       "<Played/>"},
      {"no source", nullptr, nullptr, Leftover::NONE, false, SeedResult::SOURCE_MISSING, "No such file or directory",
       nullptr},
      {"a folder as the source", "/", nullptr, Leftover::NONE, false, SeedResult::SOURCE_FAILED, "Is a directory",
       nullptr},
      {"a pipe as the source", "|", nullptr, Leftover::NONE, false, SeedResult::SOURCE_FAILED, "Not a regular file",
       nullptr},
  };
  alarm(10);  // a pipe that held the copy would end the run here
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    const std::string elsewhere = folder.File("elsewhere.xml");
    folder.Write("elsewhere.xml", "<Elsewhere/>");
    ASSERT_EQ(mkdir(folder.File("game").c_str(), 0700), 0);
    if (c.source != nullptr && std::string(c.source) == "/") {
      std::filesystem::create_directory(folder.File("shipped.xml"));
    } else if (c.source != nullptr && std::string(c.source) == "|") {
      ASSERT_EQ(mkfifo(folder.File("shipped.xml").c_str(), 0600), 0);
    } else if (c.source != nullptr) {
      folder.Write("shipped.xml", c.source);
    }
    if (c.target != nullptr) {
      folder.Write("game/Storage.xml", c.target);
    }
    const std::string fresh = folder.File("game/Storage.xml.new");
    ASSERT_TRUE(testsupport::MakeLeftover(c.fresh, fresh,
                                          c.fresh == Leftover::DANGLING_LINK ? elsewhere + ".gone" : elsewhere));
    std::string cause;
    EXPECT_EQ(platform::SeedFile(folder.File("shipped.xml"), folder.File("game/Storage.xml"), c.replaceEmpty, cause),
              c.result);
    if (c.result != SeedResult::SEEDED) {
      EXPECT_EQ(cause, c.cause);
    }
    EXPECT_EQ(folder.Exists("game/Storage.xml"), c.after != nullptr);
    if (c.after != nullptr) {
      EXPECT_EQ(folder.Read("game/Storage.xml"), c.after);
    }
    EXPECT_EQ(folder.Read("elsewhere.xml"), "<Elsewhere/>");
    EXPECT_FALSE(folder.Exists("elsewhere.xml.gone"));
    EXPECT_TRUE(testsupport::LeftoverIsSettled(c.fresh, fresh)) << testsupport::LeftoverName(c.fresh);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("game")), {}),
              (c.after != nullptr ? 1 : 0) + (c.fresh == Leftover::FOLDER_WITH_ENTRY ? 1 : 0))
        << "a temporary is left";
  }
  alarm(0);
}

// A disk that fills while the copy is written (a file that may not grow past 4 KiB stands for it): the
// cause is told and nothing half written is left.
TEST(FileSystemTest, ASeededCopyThatCannotBeWrittenLeavesNothing) {
  testsupport::TempFolder folder;
  folder.Write("shipped.xml", "<Storage>" + std::string(64 * 1024, ' ') + "</Storage>");
  std::string cause;
  platform::SeedResult result;
  {
    testsupport::FileSizeLimit full(4096);
    result = platform::SeedFile(folder.File("shipped.xml"), folder.File("Storage.xml"), false, cause);
  }
  EXPECT_EQ(result, platform::SeedResult::TARGET_FAILED);
  EXPECT_EQ(cause, "File too large");
  EXPECT_FALSE(folder.Exists("Storage.xml"));
  EXPECT_FALSE(folder.Exists("Storage.xml.new"));
}

TEST(FileSystemTest, ASeededCopyIntoAMissingFolderFailsOnTheTargetSide) {
  testsupport::TempFolder folder;
  folder.Write("shipped.xml", "<Storage/>");
  errno = 0;
  std::string cause;
  EXPECT_EQ(platform::SeedFile(folder.File("shipped.xml"), folder.File("absent/Storage.xml"), false, cause),
            platform::SeedResult::TARGET_FAILED);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(cause, "No such file or directory");
}

}  // namespace
