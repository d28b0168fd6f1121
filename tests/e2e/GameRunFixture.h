// The real game binary under test: started headless on the sample data with a home folder of its own,
// driven by posted input, and read back by its exit code, its log, its saved files and chosen frames.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace gamerun {

inline const std::string DATA_FOLDER = std::string(QUENBOR_SOURCE_DIR) + "/data";
inline const std::string GAME_FOLDER = "/.local/share/Velmora Entertainment/Quenbor Final 20080622/";

// One frame read back by the test driver: 800 x 600 pixels, rows from the top.
struct Frame {
  std::vector<unsigned char> rgb;
  bool Load(const std::string& path) {
    std::string bytes = testsupport::ReadWholeFile(path);
    const std::string header = "P6\n800 600\n255\n";
    if (bytes.compare(0, header.size(), header) != 0 || bytes.size() != header.size() + 800 * 600 * 3) {
      return false;
    }
    rgb.assign(bytes.begin() + static_cast<long>(header.size()), bytes.end());
    return true;
  }
  // The pixel at column x and row y counted from the top.
  std::vector<int> At(int x, int y) const {
    size_t offset = (static_cast<size_t>(y) * 800 + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
  }
};

inline bool Near(const std::vector<int>& pixel, const std::vector<int>& expected, int tolerance) {
  for (size_t i = 0; i < 3; ++i) {
    if (std::abs(pixel[i] - expected[i]) > tolerance) {
      return false;
    }
  }
  return true;
}

// The frame from which the tests' drive lines take the first screen as shown. The loading of the
// start-up list and then of the sample resource list draws one frame per font, texture and animation
// they load (aliases load nothing), after the eight frames of the splash that the tests skip; when the
// lists grow beyond what fits before this frame, ShiftedFrame moves every later frame of a run by the
// difference, so that the tests need not change with every picture the sample game gains.
constexpr int FIRST_SCREEN_FRAME = 39;

// The resource lists that the main script loads at start-up, in order: every LoadResource("resources\\<name>")
// that starts a line of start.lua, so that a list added to the script counts without a change here. A
// call indented inside a function loads later, when a screen asks for it.
inline std::vector<std::string> LoadedLists() {
  const std::string script = "\n" + testsupport::ReadWholeFile(DATA_FOLDER + "/start.lua");
  const std::string head = "\nLoadResource(\"resources\\\\";
  std::vector<std::string> lists;
  for (size_t at = script.find(head); at != std::string::npos; at = script.find(head, at + 1)) {
    const size_t start = at + head.size();
    lists.push_back(script.substr(start, script.find('"', start) - start));
  }
  return lists;
}

// The frames that loading one resource list of the data folder draws.
inline int ListFrames(const std::string& name) {
  const std::string list = testsupport::ReadWholeFile(DATA_FOLDER + "/resources/" + name);
  int frames = 0;
  size_t section = list.find("<Animations>");
  const size_t animationsEnd = list.find("</Animations>");
  for (size_t at = list.find('<'); at != std::string::npos; at = list.find('<', at + 1)) {
    const size_t end = list.find('>', at);
    const std::string tag = list.substr(at, end - at);
    const bool isAlias = tag.find("aliasOf=") != std::string::npos;
    const bool inAnimations = section != std::string::npos && at > section && at < animationsEnd;
    if (inAnimations) {
      // Each animation is one element right inside the section; its texture elements load with it.
      frames += tag.find(" id=") != std::string::npos ? 1 : 0;
    } else if ((tag.rfind("<texture ", 0) == 0 || tag.rfind("<font ", 0) == 0) && !isAlias) {
      ++frames;
    }
  }
  return frames;
}

inline int LoadingFrames() {
  int frames = 0;
  for (const std::string& list : LoadedLists()) {
    frames += ListFrames(list);
  }
  return frames;
}

inline int ShiftedFrame(int frame) {
  static const int shift = std::max(0, 8 + LoadingFrames() + 2 - FIRST_SCREEN_FRAME);
  return frame >= FIRST_SCREEN_FRAME ? frame + shift : frame;
}

// Shifts the frame number at the start of every line of a drive file, or of every "frame:file" entry
// of a capture list (separator ',').
inline std::string ShiftFrames(const std::string& text, char separator) {
  std::string shifted;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string item = text.substr(start, end - start);
    size_t digits = 0;
    while (digits < item.size() && std::isdigit(static_cast<unsigned char>(item[digits]))) {
      ++digits;
    }
    shifted += digits == 0 ? item : std::to_string(ShiftedFrame(std::stoi(item.substr(0, digits)))) + item.substr(digits);
    if (end < text.size()) {
      shifted += separator;
    }
    start = end + 1;
  }
  return shifted;
}

// A colour of the picture generator (0xAARRGGBB) as a frame's red, green and blue.
inline std::vector<int> Rgb(uint32_t color) {
  return {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color & 0xFF)};
}

// Runs the game and keeps its home folder for the checks that follow.
class GameRunTest : public ::testing::Test {
 protected:
  // Runs the game in the sample data folder until it ends; returns its exit code (-1 when it was
  // killed). extra: more environment variables; arguments: after the program's name.
  int RunGame(const std::map<std::string, std::string>& extra = {}, const std::vector<std::string>& arguments = {},
              const std::string& binary = QUENBOR_GAME_BINARY) {
    pid_t child = StartGame(extra, arguments, binary);
    return WaitForGame(child);
  }

  pid_t StartGame(const std::map<std::string, std::string>& extra, const std::vector<std::string>& arguments,
                  const std::string& binary = QUENBOR_GAME_BINARY) {
    std::map<std::string, std::string> variables = {
        {"HOME", Home()}, {"XDG_RUNTIME_DIR", Home()}, {"SDL_VIDEODRIVER", "offscreen"},
        {"SDL_AUDIODRIVER", "dummy"}, {"CI", "1"}, {"PATH", "/usr/bin:/bin"}};
    for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LIBGL_ALWAYS_SOFTWARE"}) {
      if (const char* value = std::getenv(passed)) {
        variables[passed] = value;
      }
    }
    for (const auto& variable : extra) {
      variables[variable.first] = variable.second;
    }
    if (variables.count("QUENBOR_CAPTURE") != 0) {
      variables["QUENBOR_CAPTURE"] = ShiftFrames(variables["QUENBOR_CAPTURE"], ',');
    }
    std::vector<std::string> environment;
    for (const auto& variable : variables) {
      environment.push_back(variable.first + "=" + variable.second);
    }
    pid_t child = fork();
    if (child == 0) {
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
      if (chdir(DATA_FOLDER.c_str()) == 0) {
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

  std::string Home() const { return _home.Path().substr(0, _home.Path().size() - 1); }
  std::string GameFile(const std::string& name) const { return Home() + GAME_FOLDER + name; }
  std::string Log() const { return testsupport::ReadWholeFile(GameFile("log.htm")); }

  // The frame that the run captured to "<name>.ppm" in the home folder; empty, with a failure, when
  // there is none.
  Frame Capture(const std::string& name) {
    Frame frame;
    EXPECT_TRUE(frame.Load(_home.File(name + ".ppm"))) << name;
    return frame;
  }

  // A drive file of the given lines, with the frame limit that ends a run that would otherwise go on;
  // frames from the first screen on are shifted past the loading of the resource list.
  std::map<std::string, std::string> Driven(const std::string& lines, int frameLimit) {
    _home.Write("drive.txt", ShiftFrames(lines, '\n'));
    return {{"QUENBOR_DRIVE", _home.File("drive.txt")},
            {"QUENBOR_EXIT_AFTER_FRAMES", std::to_string(ShiftedFrame(frameLimit))}};
  }

  // Seeds the per-user data folder as an earlier run would have left it, full screen or not.
  void SeedDataFolder(bool fullScreen) {
    std::string storage = testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml");
    std::string windowed = "name=\"isFullScreen\" type=\"bool\" value=\"false\"";
    ASSERT_NE(storage.find(windowed), std::string::npos);
    if (fullScreen) {
      storage.replace(storage.find(windowed), windowed.size(), "name=\"isFullScreen\" type=\"bool\" value=\"true\"");
    }
    ASSERT_EQ(system(("mkdir -p '" + Home() + GAME_FOLDER + "'").c_str()), 0);
    _home.Write(GAME_FOLDER.substr(1) + "Storage.xml", storage);
    _home.Write(GAME_FOLDER.substr(1) + "GameInfo.xml", testsupport::ReadWholeFile(DATA_FOLDER + "/GameInfo.xml"));
  }

  testsupport::TempFolder _home;
};
// Skips the splash picture once it shows, so that the main script runs and the first screen follows.
inline const char* const SKIP_SPLASH = "3 wait 1000\n4 down left\n4 up left\n5 wait 600\n";
// The first screen's link "To the collection", in window coordinates of the windowed game.
inline const char* const CLICK_TO_COLLECTION = "move 400 102\n";
// The first screen's link "Samples" to the menu of sample screens.
inline const char* const CLICK_TO_MENU = "move 400 132\n";

// Drive lines for a click on the middle of the menu's button whose lower-left corner stands at game
// position (x, y); the menu's buttons are 120 x 40.
inline std::string ClickAt(int frame, int x, int y);
inline std::string ClickMenuButton(int frame, int x, int y) { return ClickAt(frame, x + 60, 599 - (y + 20)); }

// Drive lines for a left click at a window position: the move at the given frame, the press and the
// release in the two frames after it.
inline std::string ClickAt(int frame, int x, int y) {
  return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 1) + " down left\n" + std::to_string(frame + 2) + " up left\n";
}

// The columns where a row of a frame differs from the background colour at its left edge.
inline std::pair<int, int> InkColumns(const Frame& frame, int firstRow, int lastRow) {
  int left = 800, right = -1;
  for (int y = firstRow; y <= lastRow; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (frame.At(x, y) != frame.At(0, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

}  // namespace gamerun
