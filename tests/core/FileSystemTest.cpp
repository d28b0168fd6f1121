// Non-replacing moves, deletion and syncing of the platform file layer.
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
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

}  // namespace
