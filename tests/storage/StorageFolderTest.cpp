// What saves meet in the data folder while the game runs: a backup that cannot be made, the folder gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Leftovers.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

// The number of times text occurs in where.
int Count(const std::string& where, const std::string& text) {
  int count = 0;
  // The search resumes one character after the start of the last match, so overlapping matches
  // count too: "aa" occurs twice in "aaa".
  for (std::size_t at = where.find(text); at != std::string::npos; at = where.find(text, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(StorageTest, ABackupThatCannotBeMadeIsToldOnceAndEverySaveStillWritesTheFile) {
  LoadMinimal();
  // A folder with an entry inside takes the backup's name, so the backup fails at every save while
  // Storage.xml itself stays writable.
  ASSERT_TRUE(testsupport::MakeLeftover(testsupport::Leftover::FOLDER_WITH_ENTRY, _folder.File("Storage.xml.bak"), ""));
  ::testing::internal::CaptureStderr();
  // The first save meets the failure; the two after it show that the report does not come again
  // and that the file still gets each new value.
  for (int x = 1; x <= 3; ++x) {
    PermanentStorage::SetGlobalInt("x", x);
    PermanentStorage::Commit();
    EXPECT_NE(_folder.Read("Storage.xml").find("value=\"" + std::to_string(x) + "\""), std::string::npos) << x;
  }
  const std::string told = ::testing::internal::GetCapturedStderr();
  const std::string message = "The backup " + _folder.File("Storage.xml.bak") +
                              " cannot be made (Is a directory). Your progress is saved, but without a copy to "
                              "fall back on.";
  // Equality over all of stderr, so a second report from save 2 or 3 would fail here.
  EXPECT_EQ(told, "No backup of your progress: " + message + "\n");
  EXPECT_EQ(Count(_folder.Read("log.htm"), message), 1) << _folder.Read("log.htm");
  EXPECT_EQ(_folder.Read("Storage.xml.bak/entry"), "kept");
  PermanentStorage::Unload();
}

TEST_F(StorageTest, ADataFolderRemovedWhileTheGameRunsIsMadeAgainAtTheNextSave) {
  Core::dataFolder = _folder.File("game/");
  std::filesystem::create_directory(Core::dataFolder);
  _folder.Write("game/Storage.xml", storagetest::MinimalStorage());
  PermanentStorage::Load();
  // The storage stays loaded in memory, so Commit has to write into a folder that no longer
  // exists.
  std::filesystem::remove_all(Core::dataFolder);
  PermanentStorage::SetGlobalInt("x", 7);
  PermanentStorage::Commit();
  // What memory holds has to go before Load, or the checks below would not prove that the value 7
  // and the player's name came from the file.
  storagetest::DiscardStorage();
  PermanentStorage::Load();
  EXPECT_EQ(PermanentStorage::GetGlobalInt("x"), 7);
  EXPECT_EQ(PermanentStorage::GetActivePlayerName(), "Ann");
}

}  // namespace
