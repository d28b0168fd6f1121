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

#include "core/AssertionFailed.h"
#include "core/XmlDocumentRead.h"
#include "core/XmlElement.h"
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

// A colour of the picture generator (0xAARRGGBB) as a frame's red, green and blue.
inline std::vector<int> Rgb(uint32_t color) {
  return {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color & 0xFF)};
}

// The sizes of the patches of pixels that pass the test in a rectangle of game coordinates: pixels that
// touch, by a side or a corner, belong to one patch.
template <typename Test>
std::vector<int> Patches(const gamerun::Frame& frame, int left, int bottom, int right, int top, Test test) {
  const int width = right - left + 1, height = top - bottom + 1;
  std::vector<char> seen(static_cast<size_t>(width * height), 0);
  std::vector<int> sizes;
  for (int start = 0; start < width * height; ++start) {
    const int startX = left + start % width, startY = bottom + start / width;
    if (seen[static_cast<size_t>(start)] != 0 || !test(frame.At(startX, 599 - startY))) {
      continue;
    }
    seen[static_cast<size_t>(start)] = 1;
    std::vector<int> open = {start};
    int size = 0;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      ++size;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % width + dx, y = at / width + dy;
          const int next = y * width + x;
          if (x < 0 || x >= width || y < 0 || y >= height || seen[static_cast<size_t>(next)] != 0 ||
              !test(frame.At(left + x, 599 - (bottom + y)))) {
            continue;
          }
          seen[static_cast<size_t>(next)] = 1;
          open.push_back(next);
        }
      }
    }
    sizes.push_back(size);
  }
  return sizes;
}

// Whose stored variables a read looks at: a player by his name, or one of these (no player's name is
// empty or holds a zero byte).
inline const std::string ACTIVE_PLAYER;
inline const std::string GLOBALS(1, '\0');

// The owner's element under a storage file's root element; none when he has none.
inline WeakObjectSmartPointer<XmlElement> OwnerElement(WeakObjectSmartPointer<XmlElement> root,
                                                       const std::string& owner) {
  if (owner == GLOBALS) {
    return root->GetFirstChildElement("Globals");
  }
  WeakObjectSmartPointer<XmlElement> active = root->GetFirstChildElement("ActivePlayer");
  const std::string name = owner != ACTIVE_PLAYER ? owner
                           : active != NULL       ? active->GetStringAttribute("name")
                                                  : std::string();
  for (WeakObjectSmartPointer<XmlElement> player = root->GetFirstChildElement("Player"); player != NULL;
       player = player->GetNextElement("Player")) {
    if (player->GetStringAttribute("name") == name) {
      return player;
    }
  }
  return WeakObjectSmartPointer<XmlElement>();
}

// Calls use(variable) for each "Variable" element of the owner's in a storage file's text: the globals',
// the active player's or a named player's. Read from memory, so that no recovery touches the files the
// text came from. False when the text does not read as a storage file, or use fails an engine check.
template <typename Use>
bool EachStoredVariable(const std::string& storage, const std::string& owner, Use use) {
  try {
    AssertionCatchScope scope;
    ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(storage.data(), storage.data() + storage.size()));
    WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
    if (root == NULL) {
      return false;
    }
    root->MarkAllVisited();
    WeakObjectSmartPointer<XmlElement> holder = OwnerElement(root, owner);
    for (WeakObjectSmartPointer<XmlElement> variable = holder != NULL ? holder->GetFirstChildElement("Variable")
                                                                      : WeakObjectSmartPointer<XmlElement>();
         variable != NULL; variable = variable->GetNextElement("Variable")) {
      use(variable);
    }
    return true;
  } catch (const AssertionFailedException&) {
    return false;
  }
}

// The owner's stored variables in a storage file's text, name to value; an "xml" variable, whose
// elements hold no value, has "". Empty when the text does not read.
inline std::map<std::string, std::string> StoredVariablesIn(const std::string& storage,
                                                            const std::string& owner = ACTIVE_PLAYER) {
  std::map<std::string, std::string> variables;
  const bool read = EachStoredVariable(storage, owner, [&variables](WeakObjectSmartPointer<XmlElement> variable) {
    variables[variable->GetStringAttribute("name")] =
        variable->GetStringAttribute("type") == "xml" ? std::string() : variable->GetStringAttribute("value");
  });
  return read ? variables : std::map<std::string, std::string>();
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
    std::map<std::string, std::string> variables = {{"HOME", Home()},
                                                    {"XDG_RUNTIME_DIR", Home()},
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
    std::string windowed = "name=\"isFullScreen\" type=\"bool\" value=\"false\"";
    ASSERT_NE(storage.find(windowed), std::string::npos);
    if (fullScreen) {
      storage.replace(storage.find(windowed), windowed.size(), "name=\"isFullScreen\" type=\"bool\" value=\"true\"");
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

// A pipe that a capture line keeps its frame in: the game waits in that frame, writing, until the test
// reads the pipe.
class HeldFrame {
 public:
  explicit HeldFrame(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) == 0) {
      _reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    }
  }
  ~HeldFrame() {
    if (_reader >= 0) {
      close(_reader);
    }
  }
  HeldFrame(const HeldFrame&) = delete;
  HeldFrame& operator=(const HeldFrame&) = delete;

  bool IsOpen() const { return _reader >= 0; }

  // Waits until the game started as child has begun to write its frame; false when it ended first.
  bool WaitForWriter(pid_t child) const {
    pollfd readable = {_reader, POLLIN, 0};
    while (poll(&readable, 1, 100) == 0) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) != 0) {
        return false;
      }
    }
    return (readable.revents & POLLIN) != 0;
  }

  // Lets the game go on: the frame, read to its end.
  std::string Release() {
    std::string bytes;
    if (fcntl(_reader, F_SETFL, 0) != 0) {
      return bytes;
    }
    char buffer[65536];
    for (ssize_t got = read(_reader, buffer, sizeof buffer); got > 0; got = read(_reader, buffer, sizeof buffer)) {
      bytes.append(buffer, static_cast<size_t>(got));
    }
    close(_reader);
    _reader = -1;
    return bytes;
  }

 private:
  int _reader = -1;
};
// Skips the splash picture as soon as it shows, so that the main script runs; the lines after it count
// from the main menu's first frame.
inline const char* const TO_THE_MAIN_MENU = "screen splash\n1 down left\n2 up left\nscreen main_menu\n";
// Drive lines for a left click at a window position: the move at the given frame, the press and the
// release in the two frames after it.
inline std::string ClickAt(int frame, int x, int y) {
  return std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 1) + " down left\n" + std::to_string(frame + 2) + " up left\n";
}

// The main menu's buttons, MAIN_MENU_WIDTH x MAIN_MENU_HEIGHT, one above the other at x MAIN_MENU_X: the
// game y of each one's lower edge.
constexpr int MAIN_MENU_X = 40, MAIN_MENU_WIDTH = 200, MAIN_MENU_HEIGHT = 40;
constexpr int MATCH_THREE_Y = 480, AQUARIUM_Y = 390, PLAYERS_Y = 300, OPTIONS_Y = 210, GALLERY_Y = 120, EXIT_Y = 30;
// Drive lines for a click on the middle of the main menu's button whose lower edge stands at game y.
inline std::string ClickMainMenuButton(int frame, int y) {
  return ClickAt(frame, MAIN_MENU_X + MAIN_MENU_WIDTH / 2, 599 - (y + MAIN_MENU_HEIGHT / 2));
}

// The gallery's first screen's links, one under the other at x LINK_X: the window row of each one's
// middle ("To the collection", "Samples", "Players", "Match three", "Main menu").
constexpr int LINK_X = 400;
constexpr int COLLECTION_LINK_ROW = 102, SAMPLES_LINK_ROW = 132, PLAYERS_LINK_ROW = 162, MATCH_THREE_LINK_ROW = 192,
              MAIN_MENU_LINK_ROW = 222;
// Drive lines for a click on the first screen's link at the given window row.
inline std::string ClickLink(int frame, int row) { return ClickAt(frame, LINK_X, row); }

// From the splash through the main menu's "Gallery" to the gallery's first screen; the lines after it
// count from the first screen's first frame.
inline const std::string SKIP_SPLASH =
    std::string(TO_THE_MAIN_MENU) + ClickMainMenuButton(1, GALLERY_Y) + "screen first\n";
// From the splash through the first screen's link "Match three" to the field; the lines after it count
// from the field screen's first frame.
inline const std::string TO_THE_FIELD = SKIP_SPLASH + ClickLink(1, MATCH_THREE_LINK_ROW) + "screen match3\n";
// From the splash to the menu of sample screens; the lines after it count from the menu's first frame.
inline const std::string TO_THE_MENU = SKIP_SPLASH + ClickLink(1, SAMPLES_LINK_ROW) + "screen menu\n";

// Drive lines for a click on the middle of the sample menu's button whose lower-left corner stands at
// game position (x, y); the menu's buttons are 120 x 40.
inline std::string ClickMenuButton(int frame, int x, int y) { return ClickAt(frame, x + 60, 599 - (y + 20)); }

// A drive line of any action; a move and a click (as ClickAt) at a game position (y upward).
inline std::string Line(int frame, const std::string& action) { return std::to_string(frame) + " " + action + "\n"; }
inline std::string Move(int frame, int gameX, int gameY) {
  return Line(frame, "move " + std::to_string(gameX) + " " + std::to_string(599 - gameY));
}
inline std::string Click(int frame, int gameX, int gameY) { return ClickAt(frame, gameX, 599 - gameY); }

// The aquarium sample: the menu's button "Aquarium" and the aquarium's "Earn 100" (their lower-left
// corners), and the aquarium's "Shop" (its middle), game positions.
constexpr int SAMPLE_AQUARIUM_X = 620, SAMPLE_AQUARIUM_Y = 170;
constexpr int AQUARIUM_EARN_X = 660, AQUARIUM_EARN_Y = 478;
constexpr int AQUARIUM_SHOP_X = 380, AQUARIUM_SHOP_Y = 70;
// From the splash through the menu of samples to the aquarium; the lines after it count from the
// aquarium's first frame.
inline const std::string TO_THE_AQUARIUM =
    TO_THE_MENU + ClickMenuButton(1, SAMPLE_AQUARIUM_X, SAMPLE_AQUARIUM_Y) + "screen aquarium\n";
// On to a hundred earned in the aquarium and its shop; the lines after it count from the shop's first frame.
inline const std::string TO_THE_SHOP_WITH_A_HUNDRED = TO_THE_AQUARIUM +
                                                      ClickMenuButton(10, AQUARIUM_EARN_X, AQUARIUM_EARN_Y) +
                                                      Click(20, AQUARIUM_SHOP_X, AQUARIUM_SHOP_Y) + "screen shop\n";

// The match-three field's element ("<Field" to "</Field>") in a storage file's text; empty when there is none.
inline std::string FieldElement(const std::string& storage) {
  const size_t begin = storage.find("<Field");
  const size_t end = storage.find("</Field>", begin);
  return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                 : storage.substr(begin, end + 8 - begin);
}

// The value of the named attribute in an element's text, at its first occurrence; empty when there is none.
inline std::string Attribute(const std::string& element, const std::string& name) {
  const size_t begin = element.find(" " + name + "=\"");
  if (begin == std::string::npos) {
    return std::string();
  }
  const size_t start = begin + name.size() + 3;
  return element.substr(start, element.find('"', start) - start);
}

// Sets the player's variable in the storage text, adding it when he has none; false when there is no
// such player.
inline bool SetPlayerVariable(std::string& storage, const std::string& playerName, const std::string& name,
                              const std::string& type, const std::string& value) {
  const std::string head = "<Player name=\"" + playerName + "\">";
  const size_t player = storage.find(head);
  if (player == std::string::npos) {
    return false;
  }
  const size_t end = storage.find("</Player>", player);
  const size_t at = storage.find("<Variable name=\"" + name + "\" ", player);
  if (at != std::string::npos && at < end) {
    storage.erase(at, storage.find('>', at) + 1 - at);
  }
  storage.insert(player + head.size(),
                 "<Variable name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>");
  return true;
}

// The active player's name in a storage file's text; empty when it names none.
inline std::string ActivePlayerIn(const std::string& storage) {
  const size_t at = storage.find("<ActivePlayer ");
  return at == std::string::npos ? std::string() : Attribute(storage.substr(at, storage.find('>', at) - at), "name");
}

// Switches the match-three field's hint bubbles off for the active player in the storage text: an open
// bubble pauses the field, and a seeded drive's swap would wait for nothing. False when the text has no
// active player's element.
inline bool SwitchHintsOff(std::string& storage) {
  return SetPlayerVariable(storage, ActivePlayerIn(storage), "Show game field hints", "bool", "false");
}

inline int IntAttribute(const std::string& element, const std::string& name, int otherwise) {
  const std::string text = Attribute(element, name);
  return text.empty() ? otherwise : std::stoi(text);
}

// One cell of a saved field as its "Cell" tag holds it; what the tag leaves out is no cell, no paint,
// no lock and no bonus.
struct SavedCell {
  int color = -2;
  int paint = 0;
  int locks = 0;
  int bonus = 0;
};

// A saved field's cells, as cells[row][column], the top row first.
using SavedCells = std::vector<std::vector<SavedCell>>;

inline SavedCells ReadCells(const std::string& field) {
  SavedCells cells;
  for (size_t line = field.find("<Line>"); line != std::string::npos; line = field.find("<Line>", line + 1)) {
    const size_t lineEnd = field.find("</Line>", line);
    std::vector<SavedCell> row;
    for (size_t at = field.find("<Cell ", line); at != std::string::npos && at < lineEnd;
         at = field.find("<Cell ", at + 1)) {
      const std::string tag = field.substr(at, field.find('>', at) - at);
      SavedCell cell;
      cell.color = IntAttribute(tag, "color", -2);
      cell.paint = IntAttribute(tag, "painted", 0);
      cell.locks = IntAttribute(tag, "locked", 0);
      cell.bonus = IntAttribute(tag, "bonus", 0);
      row.push_back(cell);
    }
    cells.push_back(row);
  }
  return cells;
}

// Some three cells side by side, across or down, hold chips of one colour (0 to 15): a run that the
// field clears as soon as nothing in it moves.
inline bool HasRunStanding(const SavedCells& cells) {
  const auto colour = [&cells](size_t row, size_t column) {
    return row < cells.size() && column < cells[row].size() ? cells[row][column].color : -2;
  };
  for (size_t row = 0; row < cells.size(); ++row) {
    for (size_t column = 0; column < cells[row].size(); ++column) {
      const int c = colour(row, column);
      if (c >= 0 && c <= 15 &&
          ((c == colour(row, column + 1) && c == colour(row, column + 2)) ||
           (c == colour(row + 1, column) && c == colour(row + 2, column)))) {
        return true;
      }
    }
  }
  return false;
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
