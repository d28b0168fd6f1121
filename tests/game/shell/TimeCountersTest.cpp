// The play-time counters: the per-screen counter, the per-player timer, the play-time log line and the tutorial guard.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "ShellFixture.h"
#include "core/Float.h"
#include "game/shell/PlayerTimeLogger.h"
#include "game/shell/SimpleTimeCounter.h"
#include "game/shell/TimerControl.h"
#include "storage/PermanentStorage.h"
#include "support/SavedValue.h"

namespace {

using testsupport::CaptureFailure;

// The default is fixed at 2.5, so the expected sums in the tests below are 2.5 plus the steps
// given. Both log texts are always written as attributes; an empty one stands for "no line".
std::string Counter(const std::string& variable, const std::string& onCreate, const std::string& onDestroy) {
  return "<SimpleTimeCounter><position x=\"0\" y=\"0\"/><variable name=\"" + variable +
         "\" defaultValue=\"2.5\"/><logMessages onCreate=\"" + onCreate + "\" onDestroy=\"" + onDestroy +
         "\"/></SimpleTimeCounter>";
}

const char* const TIMER_CONTROL = "<TimerControl><position x=\"0\" y=\"0\"/></TimerControl>";

class TimeCountersTest : public shelltest::ShellFixture {};

TEST_F(TimeCountersTest, ACounterAddsEachStepToTheActivePlayersVariableStartingFromItsDefault) {
  Control* counter = Build(Counter("Shop time", "", ""));
  // Building the counter does not create the variable; the first step above zero does, from the
  // default: 2.5 + 0.5 = 3.0.
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Shop time"));
  counter->Update(0.5f);
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Shop time"), 3.0f);
  counter->Update(0.25f);
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Shop time"), 3.25f);
  // Another player's time starts from the default, and the first keeps his.
  PermanentStorage::CreatePlayer("Anna");
  // CreatePlayer also makes the new player the active one. The same counter object now works on
  // Anna's variable, which she does not have yet, so the sum is 2.5 + 1.0 = 3.5 and not 3.25 +
  // 1.0.
  counter->Update(1.0f);
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Shop time"), 3.5f);
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Shop time"), 3.25f);
}

// A zero step is allowed but must not even store the default. The variable is still undefined
// after the negative step too, so the assertion comes before anything is written.
TEST_F(TimeCountersTest, AStepOfZeroAddsNothingAndANegativeStepFails) {
  Control* counter = Build(Counter("Shop time", "", ""));
  counter->Update(0.0f);
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Shop time"));
  testsupport::ReportedFailure failure = CaptureFailure([&] { counter->Update(-0.1f); });
  EXPECT_EQ(failure.Head(), "Assertion failed: dt >= 0");
  EXPECT_EQ(failure.File(), "game/shell/SimpleTimeCounter.cpp");
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Shop time"));
}

TEST_F(TimeCountersTest, ACounterLogsItsTextsOnlyWhenTheyAreGivenAndBetaLogIsOn) {
  struct Row {
    const char* onCreate;
    const char* onDestroy;
    bool betaLog;
    int lines;  // of "shop opened" and "shop closed"
  };
  const Row rows[] = {
      {"shop opened", "shop closed", true, 2},
      {"shop opened", "", true, 1},
      {"", "shop closed", true, 1},
      {"shop opened", "shop closed", false, 0},
      {"", "", true, 0},
  };
  for (const Row& row : rows) {
    // The log is emptied for each row, so the count below covers the lines of this row alone.
    _folder.Write("log.htm", "");
    // The switch has to be set before Build, because the onCreate text is written while the
    // counter is being built.
    PermanentStorage::SetGlobalBool("betaLog", row.betaLog);
    Build(Counter("Shop time", row.onCreate, row.onDestroy));
    // Dropping the control destroys the counter, which writes the onDestroy text; the log may be
    // read only after this.
    _controls.clear();
    std::string log = LogText();
    EXPECT_EQ(Occurrences(log, "shop opened") + Occurrences(log, "shop closed"), static_cast<size_t>(row.lines))
        << row.onCreate << "/" << row.onDestroy << "/" << row.betaLog;
  }
}

TEST_F(TimeCountersTest, ACounterWithoutItsChildrenFailsWhileItIsBuilt) {
  // Each row lacks one required piece: the <variable>, the <logMessages>, the defaultValue, and
  // the onDestroy. An empty text is accepted, a missing attribute is not.
  const char* rows[] = {
      "<SimpleTimeCounter><position x=\"0\" y=\"0\"/><logMessages onCreate=\"\" onDestroy=\"\"/></SimpleTimeCounter>",
      "<SimpleTimeCounter><position x=\"0\" y=\"0\"/><variable name=\"a\" defaultValue=\"0\"/></SimpleTimeCounter>",
      "<SimpleTimeCounter><position x=\"0\" y=\"0\"/><variable name=\"a\"/>"
      "<logMessages onCreate=\"\" onDestroy=\"\"/></SimpleTimeCounter>",
      "<SimpleTimeCounter><position x=\"0\" y=\"0\"/><variable name=\"a\" defaultValue=\"0\"/>"
      "<logMessages onCreate=\"\"/></SimpleTimeCounter>",
  };
  for (const char* row : rows) {
    EXPECT_TRUE(CaptureFailure([&] { Build(row); }).failed) << row;
  }
}

// A counter starts from a time of play as the save counts it: none below 0, none whose whole seconds
// leave an int.
TEST_F(TimeCountersTest, ACounterWhoseDefaultIsNoTimeOfPlayIsToldWhileItIsBuilt) {
  // One value lies below 0 and the other far above 1000000000. The message quotes the attribute as
  // it was written, so the same text serves as input and as expectation.
  for (const char* value : {"-1.0", "3.402823e+038/0x7F7FFFFF"}) {
    EXPECT_EQ(CaptureFailure([&] {
                Build(std::string("<SimpleTimeCounter><position x=\"0\" y=\"0\"/><variable name=\"a\" defaultValue=\"") +
                      value + "\"/><logMessages onCreate=\"\" onDestroy=\"\"/></SimpleTimeCounter>");
              }).Head(),
              std::string("Error: The attribute \"defaultValue\" of <variable> is \"") + value +
                  "\": it must be between 0 and 1000000000")
        << value;
  }
}

TEST_F(TimeCountersTest, TheTimerGivesEachPlayerHisOwnTimeOnceAcrossCommitsAndAtTheEnd) {
  // The stored 100 is a base that the timer adds to: 100 + 2 = 102 at the first commit, then 102 +
  // 1 = 103 at the second. Adding the 2 again would give 105.
  PermanentStorage::SetLocalFloat("Player in game time", 100.0f);
  Control* timer = Build(TIMER_CONTROL);
  timer->Update(2.0f);
  PermanentStorage::Commit();
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Player in game time"), 102.0f);
  timer->Update(1.0f);
  PermanentStorage::Commit();
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Player in game time"), 103.0f);
  // These 4 seconds pass before the switch and belong to Tester, although no commit follows them:
  // 103 + 4 = 107, which is checked once he is active again.
  timer->Update(4.0f);
  PermanentStorage::CreatePlayer("Anna");
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Player in game time")) << "Anna starts from nothing";
  timer->Update(5.0f);
  PermanentStorage::Commit();
  // Anna has 5 from the commit, and this half second must reach her when the active player
  // changes: 5 + 0.5 = 5.5.
  timer->Update(0.5f);
  PermanentStorage::SetActivePlayer("Tester");
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Player in game time"), 107.0f);
  timer->Update(3.0f);
  // Destroying the timer stores what has run since the last change of player: 107 + 3 = 110.
  _controls.clear();
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Player in game time"), 110.0f);
  PermanentStorage::SetActivePlayer("Anna");
  EXPECT_FLOAT_EQ(PermanentStorage::GetLocalFloat("Player in game time"), 5.5f);
}

TEST_F(TimeCountersTest, TheLoggerWritesThePlayersFourTimesInWholeSecondsAtEveryChangeAndAtTheEnd) {
  PermanentStorage::SetGlobalBool("betaLog", true);
  PermanentStorage::CreatePlayer("Anna");
  PermanentStorage::SetLocalFloat("Total time", 125.7f);
  PermanentStorage::SetLocalFloat("Shop time", 30.2f);
  PermanentStorage::SetLocalFloat("Game field time", 80.9f);
  PermanentStorage::SetLocalFloat("Cup time", 5.0f);
  // Tester is active again before the logger is built, so the changes of player made for the setup
  // leave no lines. He is given a total time alone; his other three times stay undefined.
  PermanentStorage::SetActivePlayer("Tester");
  PermanentStorage::SetLocalFloat("Total time", 59.99f);
  BuildDefinition("<PlayerTimeLogger/>");
  _folder.Write("log.htm", "");
  // The change writes the line of the player who leaves, Tester. The commit and the destruction of
  // the logger then write Anna's line once each.
  PermanentStorage::SetActivePlayer("Anna");
  PermanentStorage::Commit();
  _definitions.clear();
  // Fractions are cut off, not rounded: 125.7 becomes 125 and 59.99 becomes 59. The match is
  // exact, down to the missing blank after "cup time:".
  const std::string anna = "Player: 'Anna'; total time: 125s; shop time: 30s; game field time: 80s; cup time:5s.";
  const std::string tester = "Player: 'Tester'; total time: 59s; shop time: 0s; game field time: 0s; cup time:0s.";
  std::string log = LogText();
  EXPECT_EQ(Occurrences(log, tester), 1u);
  EXPECT_EQ(Occurrences(log, anna), 2u) << "the commit and the end";
  // A player without the times has them afterwards, at 0.
  PermanentStorage::SetActivePlayer("Tester");
  for (const char* name : {"Shop time", "Game field time", "Cup time"}) {
    EXPECT_TRUE(PermanentStorage::IsLocalNameDefined(name)) << name;
    EXPECT_EQ(PermanentStorage::GetLocalFloat(name), 0.0f) << name;
  }
}

// The log writes whole seconds: a stored time whose whole seconds would leave an int is told instead.
TEST_F(TimeCountersTest, TheLoggerTellsAStoredTimeThatIsNoTimeOfPlay) {
  PermanentStorage::SetGlobalBool("betaLog", true);
  // The concrete type is needed to call BeforePlayerChange directly, so that the check is reached
  // without a real change of player.
  PlayerTimeLogger* logger = dynamic_cast<PlayerTimeLogger*>(BuildDefinition("<PlayerTimeLogger/>"));
  ASSERT_NE(logger, nullptr);
  for (float seconds : {-1.0f, FLT_MAX}) {
    testsupport::HoldAsSaved("Shop time", seconds);
    EXPECT_EQ(CaptureFailure([&] { logger->BeforePlayerChange(); }).Head(),
              "Error: The value \"Shop time\" is \"" + Float::ToString(seconds) + "\": it must be between 0 and 1000000000")
        << seconds;
  }
  // The logger is still alive and writes once more at its end, with betaLog on. The variable must
  // hold a valid time by then, or that last line would fail as well.
  PermanentStorage::SetLocalFloat("Shop time", 0.0f);
}

TEST_F(TimeCountersTest, TheLoggerEscapesTheNameAndWritesNothingWithoutBetaLog) {
  PermanentStorage::CreatePlayer("<Anna & Co>");
  BuildDefinition("<PlayerTimeLogger/>");
  PermanentStorage::Commit();
  EXPECT_EQ(LogText().find("Player: '"), std::string::npos);
  // The logger was built while the switch was off, and the next commit writes all the same: the
  // switch is read at each writing, not kept from construction.
  PermanentStorage::SetGlobalBool("betaLog", true);
  PermanentStorage::Commit();
  EXPECT_NE(LogText().find("Player: '&lt;Anna &amp; Co&gt;'; total time: 0s;"), std::string::npos);
}

TEST_F(TimeCountersTest, TheGuardSwitchesAnExistingTutorialOffAndCreatesNone) {
  // The guard acts when it is destroyed. With no variable present it must leave it undefined and
  // not store false.
  BuildDefinition("<SkipTutorialGuard/>");
  _definitions.clear();
  EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("Want tutorial"));
  PermanentStorage::SetLocalBool("Want tutorial", true);
  BuildDefinition("<SkipTutorialGuard/>");
  // Building the guard changes nothing yet; the value turns false after the definitions are
  // cleared.
  EXPECT_TRUE(PermanentStorage::GetLocalBool("Want tutorial"));
  _definitions.clear();
  EXPECT_FALSE(PermanentStorage::GetLocalBool("Want tutorial"));
}

}  // namespace
