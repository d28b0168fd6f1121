// The single-instance lock: a second holder is refused until the first lets go; a lock that cannot be taken says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/InstanceLock.h"
#include "StartupFixture.h"
#include "support/ResourceLimits.h"

namespace {

class InstanceLockTest : public testsupport::StartupFixture {};

TEST_F(InstanceLockTest, ASecondOpenOfTheLockIsRefusedUntilTheFirstIsGone) {
  std::string path = _folder.File("Quenbor.lock");
  {
    InstanceLock first(path);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(first.IsHeldElsewhere());
    InstanceLock second(path);
    EXPECT_TRUE(second.IsHeldElsewhere());
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.Cause(), "");
  }
  InstanceLock again(path);
  EXPECT_TRUE(again.IsHeld());
}

TEST_F(InstanceLockTest, AnotherProcessIsRefusedWhileTheGameHoldsTheLock) {
  std::string path = _folder.File("Quenbor.lock");
  InstanceLock game(path);
  ASSERT_TRUE(game.IsHeld());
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

// What stands at the lock's name or around it, and why the lock cannot be taken then. A link is never
// followed: the file it leads to stays as it was.
TEST_F(InstanceLockTest, ALockThatCannotBeTakenSaysWhyAndTouchesNothingElse) {
  struct Case {
    const char* name;
    std::function<void(const std::string& lock)> make;
    const char* cause;
  };
  const std::string elsewhere = _folder.File("elsewhere.txt");
  const Case cases[] = {
      {"a folder", [](const std::string& lock) { ASSERT_EQ(mkdir(lock.c_str(), 0700), 0); }, "Is a directory"},
      {"a link to a file elsewhere",
       [&](const std::string& lock) { ASSERT_EQ(symlink(elsewhere.c_str(), lock.c_str()), 0); },
       "Quenbor.lock is a symbolic link, not the game's lock file; remove it"},
      {"a link that leads nowhere",
       [&](const std::string& lock) { ASSERT_EQ(symlink((elsewhere + ".gone").c_str(), lock.c_str()), 0); },
       "Quenbor.lock is a symbolic link, not the game's lock file; remove it"},
      {"no folder", [](const std::string&) {}, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(_folder.File("game"));
    _folder.Write("elsewhere.txt", "kept");
    if (std::string(c.name) != "no folder") {
      std::filesystem::create_directory(_folder.File("game"));
    }
    const std::string path = _folder.File("game/Quenbor.lock");
    c.make(path);
    InstanceLock lock(path);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.IsHeldElsewhere());
    EXPECT_EQ(lock.Cause(), c.cause);
    EXPECT_EQ(_folder.Read("elsewhere.txt"), "kept");
    EXPECT_FALSE(_folder.Exists("elsewhere.txt.gone"));
    struct stat status;
    EXPECT_EQ(lstat(path.c_str(), &status) == 0, std::string(c.name) != "no folder") << "left as it was";
  }
}

// In a folder that cannot be written and holds no lock file, the first open's reason is told, not the
// second, read-only open's "No such file or directory".
TEST_F(InstanceLockTest, AFolderThatCannotBeWrittenIsToldByTheFirstOpensReason) {
  ASSERT_TRUE(std::filesystem::create_directory(_folder.File("game")));
  const std::string path = _folder.File("game/Quenbor.lock");
  EXPECT_EXIT(
      {
        if (!testsupport::DropAllCapabilities() || chmod(_folder.File("game").c_str(), 0500) != 0) {
          _exit(2);
        }
        InstanceLock lock(path);
        _exit(!lock.IsHeld() && !lock.IsHeldElsewhere() && lock.Cause() == "Permission denied" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  chmod(_folder.File("game").c_str(), 0700);
}

TEST_F(InstanceLockTest, TooFewFileDescriptorsAreTheCauseNotAnotherGame) {
  EXPECT_EXIT(
      {
        testsupport::UseUpFileDescriptors();
        InstanceLock lock(_folder.File("Quenbor.lock"));
        _exit(!lock.IsHeld() && !lock.IsHeldElsewhere() && lock.Cause() == "Too many open files" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
