// The launcher of a game run (support/GameLaunch.h), on small shell commands in the game's place: the
// environment it gives, and how it sees a run end, past its time or its memory.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "support/GameLaunch.h"
#include "support/TempFolder.h"

namespace {

// A shell command started as the launcher starts the game, in its own group as the sweep starts it.
pid_t StartShell(const testsupport::TempFolder& folder, const std::string& command,
                 const std::map<std::string, std::string>& variables = {}) {
  gamelaunch::Launch launch;
  launch.binary = "/bin/sh";
  launch.arguments = {"-c", command};
  launch.home = folder.Path().substr(0, folder.Path().size() - 1);
  launch.dataFolder = folder.Path();
  launch.variables = variables;
  launch.errorsFile = folder.File("stderr.txt");
  launch.quiet = true;
  launch.ownGroup = true;
  return gamelaunch::Start(launch);
}

TEST(GameLaunchTest, ARunGetsItsHomeTheXdgFoldersTheSeedAndNoUnsetVariable) {
  testsupport::TempFolder folder;
  const pid_t child = StartShell(folder, "echo \"$HOME|$XDG_DATA_HOME|$XDG_CONFIG_HOME|$QUENBOR_SEED|${CI-unset}\" >&2",
                                 {{"CI", gamelaunch::UNSET}});
  ASSERT_GT(child, 0);
  EXPECT_EQ(gamelaunch::WaitFor(child).exitCode, 0);
  const std::string home = folder.Path().substr(0, folder.Path().size() - 1);
  EXPECT_EQ(folder.Read("stderr.txt"),
            home + "|" + home + "/.local/share|" + home + "/.config|" + gamelaunch::SEED + "|unset\n");
}

// A command, what the watch allows it, and how its end must look.
struct EndRow {
  const char* name;
  std::string command;
  gamelaunch::Watch watch;
  bool ended, endedByTerm, memoryStopped;
  int signal, exitCode;
};

gamelaunch::Watch Watched(double seconds, long kilobytes = 0) {
  gamelaunch::Watch watch;
  watch.timeLimitSeconds = seconds;
  watch.memoryLimitKilobytes = kilobytes;
  return watch;
}

const EndRow END_ROWS[] = {
    {"AnExitCodeIsKept", "exit 3", Watched(0.0), true, false, false, 0, 3},
    {"ASignalIsKept", "kill -SEGV $$", Watched(10.0), true, false, false, SIGSEGV, 0},
    {"ARunPastItsTimeIsStoppedByTerm", "sleep 30", Watched(0.3), false, true, false, 0, 0},
    // The shell ignores SIGTERM; only SIGKILL, a grace later, ends it.
    {"ARunThatIgnoresTermIsKilled", "trap '' TERM; while :; do sleep 0.1; done", Watched(0.3), false, false, false, 0,
     0},
    {"ARunThatGrowsPastItsMemoryIsStopped", "x=$(head -c 100000000 /dev/zero | tr '\\0' a); sleep 30",
     Watched(60.0, 30 * 1024), false, false, true, 0, 0},
};

class GameLaunchEndTest : public ::testing::TestWithParam<EndRow> {};

TEST_P(GameLaunchEndTest, ARunsEndIsSeenAsItCame) {
  const EndRow& row = GetParam();
  testsupport::TempFolder folder;
  const pid_t child = StartShell(folder, row.command);
  ASSERT_GT(child, 0);
  const gamelaunch::Ending ending = gamelaunch::WaitFor(child, row.watch);
  EXPECT_EQ(ending.ended, row.ended);
  EXPECT_EQ(ending.endedByTerm, row.endedByTerm);
  EXPECT_EQ(ending.memoryStopped, row.memoryStopped);
  EXPECT_EQ(ending.signal, row.signal);
  EXPECT_EQ(ending.exitCode, row.exitCode);
  EXPECT_FALSE(ending.lost);
  if (row.memoryStopped) {
    EXPECT_GT(ending.peakKilobytes, row.watch.memoryLimitKilobytes);
  }
}

INSTANTIATE_TEST_SUITE_P(EachEnd, GameLaunchEndTest, ::testing::ValuesIn(END_ROWS),
                         [](const ::testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

}  // namespace
