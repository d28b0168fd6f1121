// The runs on broken copies of the sample data, shared by every table of them: the case a table row
// describes (a file of data/ or the save, broken by a change of its text, and the route that reaches
// it), the fixture that breaks a copy and runs the game there, and the parameterised tests that each
// table instantiates (their bodies in BrokenDataEndToEndTest.cpp).
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "core/AssertionFailed.h"
#include "core/XmlDocumentRead.h"

namespace brokendata {

using gamerun::CloseAt;

namespace fs = std::filesystem;

// The player the per-user folder holds before every run, and what the checks look for afterwards.
inline const char* const KEEPER = "Keeper";
inline const char* const KEEPER_MONEY = "4321";

// The 1-based line of the text on which the first occurrence of marker starts.
inline int LineOf(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// The text with the first occurrence of what replaced by by (the text unchanged when it is missing).
inline std::string Replaced(std::string text, const std::string& what, const std::string& by) {
  const size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

// The text with the last occurrence of what replaced by by (the text unchanged when it is missing).
inline std::string ReplacedLast(std::string text, const std::string& what, const std::string& by) {
  const size_t at = text.rfind(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

// The sample resource list, which the game loads before its first screen.
inline const char* const RESOURCE_LIST = "resources/resources.xml";

// How far a run goes before it meets the broken file.
enum class Route { START, MAIN_MENU, FIRST_SCREEN, MATCH_THREE, AQUARIUM };

// What stands under the broken file's name.
enum class Stand {
  TEXT,     // its text, broken
  MISSING,  // nothing
  FOLDER,   // a folder
  PIPE,     // a pipe with no writer, which must not hold the game
  SAVE,     // the per-user "Storage.xml" as seeded, broken (the file named is "Storage.xml")
};

struct BrokenFile {
  const char* name;                                         // the case, as the test's name
  const char* file;                                         // the file broken, in the data folder
  std::function<std::string(const std::string&)> breakIt;   // the broken text from the sound one
  Route route;
  std::string lineMarker;              // the broken text's line that the report names; empty: none
  std::vector<std::string> reported;   // what else the report says
  Stand stand = Stand::TEXT;
  const char* pointer = nullptr;       // a sound file changed to lead the game to the broken one
  std::function<std::string(const std::string&)> point = nullptr;  // that change
  std::string drive = std::string();   // drive lines that reach the broken value, in place of the route's
  // The file the report names instead, when what is left out is missed where another file asks for it.
  const char* missedIn = nullptr;
};

// Names the case in the test's listing instead of its bytes.
inline void PrintTo(const BrokenFile& broken, std::ostream* out) { *out << broken.name; }

// The test name of a table's row: the case's name. A table of another file instantiates the shared test
// with it: INSTANTIATE_TEST_SUITE_P(Prefix, BrokenDataEndToEndTest, ::testing::ValuesIn(ROWS), CaseName).
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return std::string(info.param.name);
}
// The seconds a run that must end at start-up may take before it counts as held (a sanitizer build's
// start included).
constexpr int START_UP_SECONDS = 300;

class BrokenDataRun : public gamerun::GameRunTest {
 protected:
  // A copy of the sample data in a folder of this test, with one file broken; the game starts there.
  // Gives the broken text.
  std::string BreakCopy(const BrokenFile& broken) {
    CopyData();
    if (broken.pointer != nullptr) {
      Rewrite(broken.pointer, broken.point);
    }
    const std::string path = _dataFolder + "/" + broken.file;
    switch (broken.stand) {
      case Stand::TEXT:
        return Rewrite(broken.file, broken.breakIt);
      case Stand::MISSING:
        fs::remove(path);
        break;
      case Stand::FOLDER:
        fs::remove(path);
        fs::create_directory(path);
        break;
      case Stand::PIPE:
        fs::remove(path);
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        break;
      case Stand::SAVE: {
        const std::string text = broken.breakIt(Storage());
        WriteStorage(text);
        return text;
      }
    }
    return std::string();
  }

  // A copy of the sample data in a folder of this test, where the game starts.
  void CopyData() {
    _dataFolder = _copy.Path() + "data";
    fs::copy(gamerun::DATA_FOLDER, _dataFolder, fs::copy_options::recursive);
  }

  // Replaces a file of the copy by what the change makes of it; gives the new text.
  std::string Rewrite(const std::string& file, const std::function<std::string(const std::string&)>& change) {
    const std::string path = _dataFolder + "/" + file;
    const std::string text = change(testsupport::ReadWholeFile(path));
    fs::remove(path);
    _copy.Write("data/" + file, text);
    return text;
  }

  // The drive lines that reach the broken file and would end a sound run soon after.
  static std::string DriveTo(Route route) {
    switch (route) {
      case Route::START:
        return CloseAt(1);
      case Route::MAIN_MENU:
        return gamerun::TO_THE_MAIN_MENU + CloseAt(5);
      case Route::FIRST_SCREEN:
        return gamerun::TO_THE_GALLERY + CloseAt(5);
      case Route::MATCH_THREE:
        return gamerun::TO_THE_FIELD + CloseAt(5);
      case Route::AQUARIUM:
        return gamerun::TO_THE_AQUARIUM + CloseAt(5);
    }
    return std::string();
  }

  // The drive lines of the case: its own, or its route's.
  static std::string DriveTo(const BrokenFile& broken) {
    return broken.drive.empty() ? DriveTo(broken.route) : broken.drive;
  }

  // Runs the game with its standard error kept in a file of the home folder; gives the exit code.
  // extra: more environment variables.
  int RunCapturingErrors(Route route, const std::map<std::string, std::string>& extra = {}) {
    return RunCapturingErrors(DriveTo(route), extra);
  }
  int RunCapturingErrors(const std::string& drive, const std::map<std::string, std::string>& extra = {}) {
    _stderrPath = _home.File("stderr.txt");
    std::map<std::string, std::string> variables = Driven(drive, 1500);
    for (const auto& variable : extra) {
      variables[variable.first] = variable.second;
    }
    const int code = WaitForGame(StartGame(variables, {}), START_UP_SECONDS);
    _errors = testsupport::ReadWholeFile(_stderrPath);
    _stderrPath.clear();
    return code;
  }

  // The process's CPU seconds to the main menu's first frame in a run to the main menu; -1 when the run
  // fails or tells none. The start's work is all on the CPU, and a loaded machine stretches the wall
  // clock far more than the CPU time.
  double MainMenuCpuSeconds() {
    const std::string timingFile = _home.File("timing.txt");
    if (RunCapturingErrors(Route::MAIN_MENU, {{"QUENBOR_TIMING", timingFile}}) != 0) {
      return -1.0;
    }
    const std::string timing = testsupport::ReadWholeFile(timingFile);
    const std::string key = "main_menu_first_frame_cpu_seconds ";
    const size_t at = timing.find(key);
    return at == std::string::npos ? -1.0 : std::stod(timing.substr(at + key.size()));
  }

  // Every name below the folder, sorted.
  static std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The seeded per-user data with a player of his own.
  void SeedKeeper() {
    SeedDataFolder(false);
    std::string storage = Storage();
    ASSERT_TRUE(gamerun::AddPlayer(storage, KEEPER));
    ASSERT_TRUE(gamerun::SetStoredVariable(storage, KEEPER, "Money", "int", KEEPER_MONEY));
    WriteStorage(storage);
  }

  // Whether the saved data reads as XML and still holds the player as he was seeded.
  bool StorageKeepsThePlayer() {
    try {
      AssertionCatchScope scope;
      ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(GameFile("Storage.xml")));
      document->GetRoot()->MarkAllVisited();
    } catch (const AssertionFailedException& e) {
      ADD_FAILURE() << e.Message();
      return false;
    }
    return StoredValue("Money", KEEPER) == KEEPER_MONEY && StoredType("Money", KEEPER) == "int";
  }

  testsupport::TempFolder _copy;
  std::string _errors;
};

class BrokenDataEndToEndTest : public BrokenDataRun, public ::testing::WithParamInterface<BrokenFile> {};

// A leniently read library that the reader cannot take: the case, the file and its text made from the
// sound one, how far the run goes after the library is read, and what the log says after the file's name
// (its "<" and ">" escaped).
struct BrokenLibrary {
  const char* name;
  const char* file;
  std::function<std::string(const std::string&)> breakIt;
  Route route;
  std::string logged = "' could not be read: elements nest deeper than 2000 levels";
};

inline void PrintTo(const BrokenLibrary& broken, std::ostream* out) { *out << broken.name; }

class BrokenLibraryEndToEndTest : public BrokenDataRun, public ::testing::WithParamInterface<BrokenLibrary> {};

}  // namespace brokendata
