// End-to-end runs of work that would never end or that grows past what a frame can hold: a script that
// loops where the game starts, in a posted message or in a frame's update, ended by SIGTERM at the
// deadline with the last save as it was; a message that posts itself, which leaves the frames going; and
// two thousand fish that a script gives, refused at the tank's most within seconds and a few megabytes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <string>

#include "BrokenDataRun.h"
#include "platform/StopSignals.h"

namespace {

using namespace brokendata;

double Now() {
  timespec now = {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// What a looping script writes to the log before it loops.
const char* const LOOPING = "The script loops from here";

// A loop that never ends, after its line in the log. Each turn is one call of about a quarter of a
// second (a pattern that backtracks through each of its 2^18 ways of matching), a few instructions a
// turn: a bound on the instructions a script runs is never reached within a test, and only the stop
// signal can end the loop.
const std::string LOOP = std::string("WriteToLog(\"") + LOOPING +
                         "\") local s = string.rep(\"a\", 18) local p = string.rep(\"a?\", 18) .. "
                         "string.rep(\"a\", 18) .. \"b\" while true do s:find(p) end\n";

// A script function whose first line is the loop, as the function's definition line is found in the file.
struct Loop {
  const char* name;
  const char* script;
  std::string definition;  // the line after which the loop goes
  std::string drive;       // the drive lines that reach it
};

inline void PrintTo(const Loop& loop, std::ostream* out) { *out << loop.name; }

const Loop LOOPS[] = {
    {"AtTheTopOfTheMainScript", "start.lua", "-- The main script: the game's resources and its first screen.\n",
     gamerun::TO_THE_MAIN_MENU + CloseAt(5)},
    // Delivered from the posted queue as the samples menu's button is let go.
    {"InThePostedMessageThatShowsTheAquarium", "start.lua", "function ShowAquarium(name)\n",
     gamerun::TO_THE_AQUARIUM + CloseAt(5)},
    // A frame's update: the first screen's reminder goes off a quarter of a second after it shows.
    {"InTheTickOfAFramesReminder", "start.lua", "function Tick(message)\n", gamerun::TO_THE_GALLERY + CloseAt(40)},
    // A frame's update: the samples menu's layered animation runs its script every frame.
    {"InTheLayeredAnimationOfEveryFrame", "mult.lua", "function AnimationDo(dt)\n",
     gamerun::TO_THE_MENU + CloseAt(5)},
};

class RunawayEndToEndTest : public BrokenDataRun {
 protected:
  // Starts the game on the copy of the data with the drive lines, its standard error kept.
  pid_t Start(const std::string& drive, int frameLimit) {
    _stderrPath = _home.File("stderr.txt");
    return StartGame(Driven(drive, frameLimit), {});
  }

  // Waits until the game's log holds the text; false, with the game killed, when it ended or took longer
  // than a start may.
  bool WaitForLogged(pid_t game, const std::string& text) {
    for (const double end = Now() + START_UP_SECONDS; Now() < end; usleep(20000)) {
      if (Log().find(text) != std::string::npos) {
        return true;
      }
      int status = 0;
      if (waitpid(game, &status, WNOHANG) != 0) {
        return false;
      }
    }
    kill(game, SIGKILL);
    WaitForGame(game);
    return false;
  }

  // Waits for the game to end, as WaitForGame does, and gives its resources' use too.
  static int WaitForGameUsing(pid_t game, rusage& usage) {
    int status = 0;
    if (wait4(game, &status, 0, &usage) != game || !WIFEXITED(status)) {
      return -1;
    }
    return WEXITSTATUS(status);
  }

  std::string Errors() const { return testsupport::ReadWholeFile(_stderrPath); }
};

class ScriptLoopEndToEndTest : public RunawayEndToEndTest, public ::testing::WithParamInterface<Loop> {};

TEST_P(ScriptLoopEndToEndTest, SigtermEndsTheGameAtTheDeadlineAndTheLastSaveStaysAsItWas) {
  const Loop& loop = GetParam();
  SeedKeeper();
  CopyData();
  Rewrite(loop.script, [&loop](const std::string& text) {
    EXPECT_NE(text.find(loop.definition), std::string::npos) << loop.definition;
    return Replaced(text, loop.definition, loop.definition + LOOP);
  });
  const pid_t game = Start(loop.drive, 1500);
  ASSERT_TRUE(WaitForLogged(game, LOOPING)) << Errors() << Log();
  // The loop commits nothing: what is saved now is the last save.
  const std::string saved = Storage();

  const double signalled = Now();
  ASSERT_EQ(kill(game, SIGTERM), 0);
  const int code = WaitForGame(game, 60);
  const double took = Now() - signalled;
  EXPECT_EQ(code, platform::STOP_DEADLINE_EXIT_BASE + SIGTERM) << Errors();
  EXPECT_GE(took, platform::STOP_DEADLINE_SECONDS * 0.95);
  EXPECT_LT(took, platform::STOP_DEADLINE_SECONDS + 3.0);
  EXPECT_NE(Errors().find("The game did not close within 2 seconds of SIGTERM: it ends here, and the last save "
                          "stays.\n"),
            std::string::npos)
      << Errors();
  EXPECT_EQ(Storage(), saved);
  EXPECT_TRUE(StorageKeepsThePlayer());
  EXPECT_FALSE(_home.Exists(gamerun::GAME_FOLDER.substr(1) + "Storage.xml.new"));
}

INSTANTIATE_TEST_SUITE_P(EachScriptLoop, ScriptLoopEndToEndTest, ::testing::ValuesIn(LOOPS), CaseName<Loop>);

// A handler that posts its own message again gets one delivery a container entry: the frames go on, a
// capture long after comes, and the frame limit closes the game as ever.
TEST_F(RunawayEndToEndTest, AMessageThatPostsItselfLeavesTheFramesGoingAndTheFrameLimitClosesTheGame) {
  SeedKeeper();
  CopyData();
  const std::string post = "SendMessage(\"post:lua:ShowMainMenu\", \"main_menu\")\n";
  Rewrite("start.lua", [&post](const std::string& text) {
    EXPECT_NE(text.find(post), std::string::npos);
    return Replaced(text, post,
                    post + "function Loop(m) SendMessage(\"post:lua:Loop\", \"x\") end\n"
                           "SendMessage(\"post:lua:Loop\", \"x\")\n");
  });
  const pid_t game = Start(gamerun::TO_THE_MAIN_MENU + CaptureAt(50, "late"), 400);
  EXPECT_EQ(WaitForGame(game, START_UP_SECONDS), 0) << Errors() << Log();
  EXPECT_TRUE(_home.Exists("late.ppm")) << "the frames went on";
  EXPECT_NE(Log().find("Application shutdown!"), std::string::npos);
  EXPECT_TRUE(StorageKeepsThePlayer());
}

// The first visit's script gives two thousand fish, one call each: the tank takes two hundred, and the
// next call is told at its line, within seconds and a few megabytes of the same route on the sample data.
TEST_F(RunawayEndToEndTest, TwoThousandFishGivenByAScriptAreToldAtTheCallPastTheMostInSecondsAndFewMegabytes) {
  const std::string route = gamerun::TO_THE_AQUARIUM + CloseAt(5);
  // The sample's first visit gives four fish.
  SeedKeeper();
  rusage plain = {};
  ASSERT_EQ(WaitForGameUsing(Start(route, 1500), plain), 0) << Errors();

  SeedKeeper();
  CopyData();
  const std::string given = "for _, kind in ipairs({\"goldfish\", \"goldfish\", \"zebrafish\", \"hippocampus\"}) do";
  const std::string call = "SendMessage(\"1 Aquarium bottom\", \"add \" .. kind)";
  const std::string script = Rewrite("start.lua", [&given](const std::string& text) {
    EXPECT_NE(text.find(given), std::string::npos);
    return Replaced(text, given, "for i = 1, 2000 do local kind = \"goldfish\"");
  });
  rusage many = {};
  ASSERT_EQ(WaitForGameUsing(Start(route, 1500), many), 1) << Errors();
  EXPECT_NE(Errors().find("Error: The number of fish in the tank \"1 Aquarium bottom\" is 201: it must be 200 or "
                          "less\n"),
            std::string::npos)
      << Errors();
  const std::string place = "While delivering \"add goldfish\" to \"1 Aquarium bottom\", sent from the script "
                            "\"start.lua\", line " + std::to_string(LineOf(script, call));
  EXPECT_NE(Errors().find(place), std::string::npos) << Errors();

#if defined(QUENBOR_SANITIZE)
  // The sanitizers' own bookkeeping grows with every block, freed ones included.
  const double MOST_SECONDS = 20.0;
  const long MOST_KIB = 600L * 1024;
#else
  const double MOST_SECONDS = 4.0;
  const long MOST_KIB = 100L * 1024;
  EXPECT_LT(many.ru_maxrss, 200L * 1024);
#endif
  EXPECT_LT(CpuSeconds(many) - CpuSeconds(plain), MOST_SECONDS);
  EXPECT_LT(many.ru_maxrss - plain.ru_maxrss, MOST_KIB);
}

}  // namespace
