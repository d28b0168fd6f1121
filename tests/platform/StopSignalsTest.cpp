// The stop signals: the request that the message pump takes once, and the deadline that ends a process
// whose frames have not ended. Each case runs in a process of its own: the handlers stay for life.
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/StopSignals.h"

namespace {

double Now() {
  timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Works until the seconds have passed, as a script that loops does: no wait that a signal cuts short.
void WorkFor(double seconds) {
  const double end = Now() + seconds;
  while (Now() < end) {
  }
}

const double DEADLINE = platform::STOP_DEADLINE_SECONDS;

TEST(StopSignals, EachStopSignalIsTakenOnceAsARequest) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EXIT(
        {
          platform::InstallStopSignalHandlers();
          const bool before = platform::TakeStopRequest();
          raise(signal);
          const bool first = platform::TakeStopRequest();
          const bool second = platform::TakeStopRequest();
          _exit(!before && first && !second ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "")
        << strsignal(signal);
  }
}

// A second stop signal a while later does not move the deadline, nor change the code or the line.
TEST(StopSignals, FramesThatGoOnAreEndedAtTheDeadlineOfTheFirstSignalWithItsCodeAndLine) {
  const int signals[][2] = {{SIGTERM, SIGHUP}, {SIGINT, SIGTERM}, {SIGHUP, SIGINT}};
  for (const auto& pair : signals) {
    const int first = pair[0];
    const int second = pair[1];
    const std::string line = std::string("^The game did not close within 2 seconds of SIG") +
                             (first == SIGTERM ? "TERM" : first == SIGINT ? "INT" : "HUP") +
                             ": it ends here, and the last save stays.\n$";
    const double start = Now();
    EXPECT_EXIT(
        {
          platform::InstallStopSignalHandlers();
          raise(first);
          WorkFor(DEADLINE * 0.75);
          raise(second);
          WorkFor(DEADLINE * 5);
          _exit(0);
        },
        ::testing::ExitedWithCode(platform::STOP_DEADLINE_EXIT_BASE + first), line)
        << strsignal(first);
    const double took = Now() - start;
    EXPECT_GE(took, DEADLINE * 0.95) << strsignal(first);
    EXPECT_LT(took, DEADLINE * 1.6) << strsignal(first) << ": the second signal moved the deadline";
  }
}

// Once the frames have ended the program closes by itself, however long that takes: a signal that came
// before, and one after, end nothing.
TEST(StopSignals, NoDeadlineEndsAProcessWhoseFramesHaveEnded) {
  EXPECT_EXIT(
      {
        platform::InstallStopSignalHandlers();
        raise(SIGTERM);
        WorkFor(DEADLINE * 0.5);
        platform::DisarmStopDeadline();
        raise(SIGINT);
        WorkFor(DEADLINE * 1.25);
        _exit(platform::TakeStopRequest() ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
