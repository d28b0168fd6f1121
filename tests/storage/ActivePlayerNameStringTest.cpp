// The active player's name as a variable, across switches, renames, commits and backups.
#include <gtest/gtest.h>

#include "storage/ActivePlayerNameString.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

TEST_F(StorageTest, TheNameVariableFollowsTheActivePlayer) {
  LoadMinimal();
  ObjectSmartPointer<ActivePlayerNameString> name(new ActivePlayerNameString);
  // A new variable counts as changed until its first GetValue, though the player is the same as
  // when it was made.
  EXPECT_TRUE(name->HasChanged());
  EXPECT_EQ(name->GetValue(), "Ann");
  EXPECT_FALSE(name->HasChanged());

  PermanentStorage::CreatePlayer("Bob");
  EXPECT_TRUE(name->HasChanged());
  // Asking does not clear the change: two calls in a row both say true, and it takes GetValue to
  // settle it.
  EXPECT_TRUE(name->HasChanged());
  EXPECT_EQ(name->GetValue(), "Bob");
  EXPECT_FALSE(name->HasChanged());

  PermanentStorage::Commit();
  // The commit drops the cached name without changing it. The next HasChanged looks the name up
  // again, finds Bob as before, answers false and marks the cache valid.
  EXPECT_FALSE(name->_isNameValid);
  EXPECT_FALSE(name->HasChanged());
  EXPECT_TRUE(name->_isNameValid);

  PermanentStorage::SetActivePlayer("Bob");
  EXPECT_FALSE(name->HasChanged());
  PermanentStorage::BackupActivePlayer("2");
  EXPECT_FALSE(name->HasChanged());

  PermanentStorage::RenamePlayer("Bob", "Rob");
  EXPECT_TRUE(name->HasChanged());
  EXPECT_EQ(name->GetValue(), "Rob");
}

TEST_F(StorageTest, TheNameIsNotReadBetweenTheTwoNotifications) {
  LoadMinimal();
  ObjectSmartPointer<ActivePlayerNameString> name(new ActivePlayerNameString);
  // EXPECT_EXIT runs its statement in a child process, so the misplaced call leaves this object as
  // it was.
  EXPECT_EXIT(name->AfterPlayerChange(), ::testing::ExitedWithCode(1), "_isInPlayerChange");
  name->BeforePlayerChange();
  EXPECT_EXIT(name->BeforePlayerChange(), ::testing::ExitedWithCode(1), "!_isInPlayerChange");
  EXPECT_EXIT(name->GetValue(), ::testing::ExitedWithCode(1), "!_isInPlayerChange");
  name->AfterPlayerChange();
  EXPECT_EQ(name->GetValue(), "Ann");
}

}  // namespace
