// The single-instance lock: a second holder is refused until the first lets go.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/InstanceLock.h"
#include "StartupFixture.h"

namespace {

class InstanceLockTest : public testsupport::StartupFixture {};

TEST_F(InstanceLockTest, ASecondOpenOfTheLockIsRefusedUntilTheFirstIsGone) {
  std::string path = _folder.File("Quenbor.lock");
  {
    InstanceLock first(path);
    EXPECT_FALSE(first.IsHeldElsewhere());
    InstanceLock second(path);
    EXPECT_TRUE(second.IsHeldElsewhere());
  }
  InstanceLock again(path);
  EXPECT_FALSE(again.IsHeldElsewhere());
}

TEST_F(InstanceLockTest, AnotherProcessIsRefusedWhileTheGameHoldsTheLock) {
  std::string path = _folder.File("Quenbor.lock");
  InstanceLock game(path);
  ASSERT_FALSE(game.IsHeldElsewhere());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock second(path);
    _exit(second.IsHeldElsewhere() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(InstanceLockTest, ALockFileThatCannotBeOpenedDoesNotStopTheGame) {
  InstanceLock lock(_folder.File("no such folder/Quenbor.lock"));
  EXPECT_FALSE(lock.IsHeldElsewhere());
}

TEST_F(InstanceLockTest, TheLockLivesInTheRuntimeFolderOrElseInTmpPerUser) {
  SetVariable("XDG_RUNTIME_DIR", _folder.Path() + "run");
  EXPECT_EQ(InstanceLock::DefaultPath(), _folder.Path() + "run/Quenbor.lock");
  SetVariable("XDG_RUNTIME_DIR", nullptr);
  EXPECT_EQ(InstanceLock::DefaultPath(), "/tmp/Quenbor-" + std::to_string(getuid()) + ".lock");
  SetVariable("XDG_RUNTIME_DIR", "relative");
  EXPECT_EQ(InstanceLock::DefaultPath(), "/tmp/Quenbor-" + std::to_string(getuid()) + ".lock");
}

}  // namespace
