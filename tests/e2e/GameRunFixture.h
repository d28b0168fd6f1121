// The real game binary under test: started headless on the sample data with a home folder of its own,
// seeded and stepped by a fixed clock, driven by posted input, and read back by its exit code, its log,
// its saved files and chosen frames; only the chosen frames are rasterised, the rest run all the way
// down to the device.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DriveLines.h"
#include "Routes.h"
#include "Frames.h"
#include "HeldFrame.h"
#include "SavedField.h"
#include "StorageText.h"
#include "support/GameLaunch.h"
#include "support/TempFolder.h"

namespace gamerun {

inline const std::string DATA_FOLDER = gamelaunch::SAMPLE_DATA;
using gamelaunch::FIXED_STEP_MS;
using gamelaunch::FRAMES_PER_SECOND;
using gamelaunch::GAME_FOLDER;
using gamelaunch::SAFETY_FRAME_LIMIT;
using gamelaunch::SEED;
using gamelaunch::UNSET;

// Runs the game and keeps its home folder for the checks that follow.
class GameRunTest : public ::testing::Test {
 protected:
  // Runs the game in the data folder (_dataFolder) until it ends; returns its exit code (-1 when it was
  // killed). extra: more environment variables, also in place of the seed and the fixed step (UNSET
  // leaves one out); arguments: after the program's name.
  int RunGame(const std::map<std::string, std::string>& extra = {}, const std::vector<std::string>& arguments = {},
              const std::string& binary = QUENBOR_GAME_BINARY) {
    pid_t child = StartGame(extra, arguments, binary);
    return WaitForGame(child);
  }

  pid_t StartGame(const std::map<std::string, std::string>& extra, const std::vector<std::string>& arguments,
                  const std::string& binary = QUENBOR_GAME_BINARY) {
    gamelaunch::Launch launch;
    launch.binary = binary;
    launch.arguments = arguments;
    launch.home = Home();
    launch.dataFolder = _dataFolder;
    launch.variables = extra;
    launch.errorsFile = _stderrPath;
    launch.traced = _traced;
    launch.fileSizeLimit = _fileSizeLimit;
    return gamelaunch::Start(launch);
  }

  // The game's exit code; -1 when it was killed.
  static int WaitForGame(pid_t child) { return ExitCodeOf(gamelaunch::WaitFor(child)); }

  // As WaitForGame, but a game still running after the given seconds is killed (-1): for a run that
  // must end at start-up, so that one that hangs fails its test instead of holding CI.
  static int WaitForGame(pid_t child, int seconds) {
    gamelaunch::Watch watch;
    watch.timeLimitSeconds = seconds;
    watch.termFirst = false;
    return ExitCodeOf(gamelaunch::WaitFor(child, watch));
  }

  static int ExitCodeOf(const gamelaunch::Ending& ending) {
    return ending.ended && !ending.lost && ending.signal == 0 ? ending.exitCode : -1;
  }

  std::string Home() const { return _home.Path().substr(0, _home.Path().size() - 1); }
  std::string GameFile(const std::string& name) const { return Home() + GAME_FOLDER + name; }
  std::string Log() const { return testsupport::ReadWholeFile(GameFile("log.htm")); }

  // The home's "Storage.xml" as it stands, and a text written in its place.
  std::string Storage() const { return testsupport::ReadWholeFile(GameFile("Storage.xml")); }
  void WriteStorage(const std::string& text) { _home.Write(GAME_FOLDER.substr(1) + "Storage.xml", text); }

  // The owner's stored variables in the home's "Storage.xml" (see StoredVariablesIn).
  std::map<std::string, std::string> StoredVariables(const std::string& owner = ACTIVE_PLAYER) const {
    return StoredVariablesIn(Storage(), owner);
  }
  // The value of the owner's stored variable, read inside the owner's element of the home's
  // "Storage.xml" (the active player's unless named); "" when he has none.
  std::string StoredValue(const std::string& name, const std::string& owner = ACTIVE_PLAYER) const {
    const std::map<std::string, std::string> variables = StoredVariables(owner);
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  }
  // Calls use(variable) for the owner's stored variable of the given name in the home's "Storage.xml",
  // if he has one.
  template <typename Use>
  void WithStoredVariable(const std::string& name, const std::string& owner, Use use) const {
    EachStoredVariable(Storage(), owner, [&name, &use](WeakObjectSmartPointer<XmlElement> variable) {
      if (variable->GetStringAttribute("name") == name) {
        use(variable);
      }
    });
  }
  // A copy of the element that the owner's stored "xml" variable holds, marked as read, so that a check
  // reads only what it looks at; null when he has none.
  ObjectSmartPointer<XmlElement> StoredXml(const std::string& name, const std::string& owner = ACTIVE_PLAYER) const {
    ObjectSmartPointer<XmlElement> copy;
    WithStoredVariable(name, owner, [&copy](WeakObjectSmartPointer<XmlElement> variable) {
      WeakObjectSmartPointer<XmlElement> held = variable->GetFirstChildElement();
      if (held != NULL) {
        copy = ObjectSmartPointer<XmlElement>(new XmlElement(held));
        copy->MarkAllVisited();
      }
    });
    return copy;
  }
  // The type ("int", "float", "bool", "string", "xml") of the owner's stored variable; "" when he has none.
  std::string StoredType(const std::string& name, const std::string& owner = ACTIVE_PLAYER) const {
    std::string type;
    WithStoredVariable(name, owner, [&type](WeakObjectSmartPointer<XmlElement> variable) {
      type = variable->GetStringAttribute("type");
    });
    return type;
  }

  // The frame that the run captured to "<name>.ppm" in the home folder; empty, with a failure, when
  // there is none.
  Frame Capture(const std::string& name) {
    Frame frame;
    EXPECT_TRUE(frame.Load(_home.File(name + ".ppm"))) << name;
    return frame;
  }

  // A drive file of the given lines (see platform/TestDriver.h); they end the run with a "close" line,
  // or frameLimit, counted from the start, ends it.
  std::map<std::string, std::string> Driven(const std::string& lines, int frameLimit = SAFETY_FRAME_LIMIT) {
    _home.Write("drive.txt", lines);
    return gamelaunch::DriveVariables(_home.File("drive.txt"), frameLimit);
  }

  // A drive line that keeps the given frame of the current section as "<name>.ppm" in the home folder,
  // for Capture.
  std::string CaptureAt(int frame, const std::string& name) const {
    return std::to_string(frame) + " capture " + _home.File(name + ".ppm") + "\n";
  }

  // Seeds the per-user data folder as an earlier run would have left it, full screen or not.
  void SeedDataFolder(bool fullScreen) {
    std::string storage = testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml");
    ASSERT_EQ(StoredVariablesIn(storage, GLOBALS)["isFullScreen"], "false");
    if (fullScreen) {
      ASSERT_TRUE(SetStoredVariable(storage, GLOBALS, "isFullScreen", "bool", "true"));
    }
    ASSERT_EQ(gamelaunch::SeedGameFolder(Home(), DATA_FOLDER, storage), "");
  }

  testsupport::TempFolder _home;
  // The folder the game starts in: the sample data, or a test's own copy of it.
  std::string _dataFolder = DATA_FOLDER;
  // When set, the game's standard error goes to this file instead of the test's.
  std::string _stderrPath;
  // A traced game stops at its start for the test, which follows it with ptrace.
  bool _traced = false;
  // When set, the game starts with writes past this many bytes of a file failing (EFBIG), as a full
  // disk fails them; its standard error, when kept in a file, is bound by the limit too.
  rlim_t _fileSizeLimit = RLIM_INFINITY;
};

}  // namespace gamerun
