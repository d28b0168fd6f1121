// The real game binary under test: started headless on the sample data with a home folder of its own,
// seeded and stepped by a fixed clock, driven by posted input, and read back by its exit code, its log,
// its saved files and chosen frames; only the chosen frames are rasterised, the rest run all the way
// down to the device.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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
#include "support/ResourceLimits.h"
#include "support/TempFolder.h"

namespace gamerun {

inline const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";
inline const std::string GAME_FOLDER = "/.local/share/Velmora Entertainment/Quenbor Final 20080622/";
// Every run starts its random generator from this seed and advances its clock by this step, so that
// what a drive file does shows in the same frames every time.
inline const char* const SEED = "1";
constexpr int FIXED_STEP_MS = 20;
// Frames per second of game time at that step.
constexpr int FRAMES_PER_SECOND = 1000 / FIXED_STEP_MS;
// The value of an environment variable of RunGame's or StartGame's that leaves the variable out of the
// game's environment altogether (no value can hold a zero byte).
inline const std::string UNSET(1, '\0');
// The frame limit of a run whose drive file ends it itself: a run whose screen never comes ends there,
// naming on stderr the lines that never came.
constexpr int SAFETY_FRAME_LIMIT = 30000;

// The environment of a game run in the given home folder: headless, seeded, stepped by the fixed clock,
// rasterising only the frames it captures, and with this process's sanitizer and GL driver settings.
inline std::map<std::string, std::string> GameEnvironment(const std::string& home) {
  std::map<std::string, std::string> variables = {{"HOME", home},
                                                  {"XDG_RUNTIME_DIR", home},
                                                  {"SDL_VIDEODRIVER", "offscreen"},
                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                  {"CI", "1"},
                                                  {"PATH", "/usr/bin:/bin"},
                                                  {"QUENBOR_SEED", SEED},
                                                  {"QUENBOR_FIXED_STEP_MS", std::to_string(FIXED_STEP_MS)},
                                                  {"QUENBOR_DRAW_ONLY_CAPTURES", "1"}};
  for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LIBGL_ALWAYS_SOFTWARE"}) {
    if (const char* value = std::getenv(passed)) {
      variables[passed] = value;
    }
  }
  return variables;
}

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
    std::map<std::string, std::string> variables = GameEnvironment(Home());
    for (const auto& variable : extra) {
      variables[variable.first] = variable.second;
    }
    std::vector<std::string> environment;
    for (const auto& variable : variables) {
      if (variable.second != UNSET) {
        environment.push_back(variable.first + "=" + variable.second);
      }
    }
    pid_t child = fork();
    if (child == 0) {
      // A test that dies takes its game with it, rather than leave it holding a frame or writing sound.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
      for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
      }
      argv.push_back(nullptr);
      std::vector<char*> envp;
      for (std::string& entry : environment) {
        envp.push_back(&entry[0]);
      }
      envp.push_back(nullptr);
      if (_traced) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      }
      if (!_stderrPath.empty()) {
        int errors = open(_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (errors < 0 || dup2(errors, 2) < 0) {
          _exit(126);
        }
      }
      if (_fileSizeLimit != RLIM_INFINITY && !testsupport::LimitFileSize(_fileSizeLimit)) {
        _exit(125);
      }
      if (chdir(_dataFolder.c_str()) == 0) {
        execve(binary.c_str(), argv.data(), envp.data());
      }
      _exit(127);
    }
    return child;
  }

  static int WaitForGame(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
      return -1;
    }
    return WEXITSTATUS(status);
  }

  // As WaitForGame, but a game still running after the given seconds is killed (-1): for a run that
  // must end at start-up, so that one that hangs fails its test instead of holding CI.
  static int WaitForGame(pid_t child, int seconds) {
    for (int waited = 0; waited < seconds * 10; ++waited) {
      int status = 0;
      const pid_t ended = waitpid(child, &status, WNOHANG);
      if (ended != 0) {
        return ended == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(100000);
    }
    kill(child, SIGKILL);
    WaitForGame(child);
    return -1;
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
    return {{"QUENBOR_DRIVE", _home.File("drive.txt")}, {"QUENBOR_EXIT_AFTER_FRAMES", std::to_string(frameLimit)}};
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
    ASSERT_EQ(system(("mkdir -p '" + Home() + GAME_FOLDER + "'").c_str()), 0);
    WriteStorage(storage);
    _home.Write(GAME_FOLDER.substr(1) + "GameInfo.xml", testsupport::ReadWholeFile(DATA_FOLDER + "/GameInfo.xml"));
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
