// End-to-end runs of the real game against what can stop a save: a SIGKILL right after each step of
// the save and of the first start's copies, storage files left broken, unreadable or replaced in the
// per-user folder, the stop signals of a session's end, a data folder that cannot be written, a full
// disk and a second game started on the same folder. A player's record is never lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameRunFixture.h"

namespace {

using gamerun::CloseAt;
using gamerun::DATA_FOLDER;
using gamerun::GAME_FOLDER;
using gamerun::HeldFrame;
using gamerun::TO_THE_GALLERY;

const int SEEDED_VISITS = 5;

// The sample storage with one player who has played for a while: the variables of his record.
std::string PlayedStorage() {
  return "<Storage>\n"
         "\t<Globals>\n"
         "\t\t<Variable name=\"isFullScreen\" type=\"bool\" value=\"false\"/>\n"
         "\t\t<Variable name=\"isCursorCustom\" type=\"bool\" value=\"true\"/>\n"
         "\t\t<Variable name=\"Music Volume\" type=\"float\" value=\"0.8\"/>\n"
         "\t\t<Variable name=\"Sound Volume\" type=\"float\" value=\"0.8\"/>\n"
         "\t\t<Variable name=\"dev\" type=\"bool\" value=\"false\"/>\n"
         "\t</Globals>\n"
         "\t<Player name=\"Player\">\n"
         "\t\t<Variable name=\"LevelNumber\" type=\"int\" value=\"3\"/>\n"
         "\t\t<Variable name=\"Money\" type=\"int\" value=\"2205\"/>\n"
         "\t\t<Variable name=\"1 goldfish amount\" type=\"int\" value=\"2\"/>\n"
         "\t\t<Variable name=\"visits\" type=\"int\" value=\"" +
         std::to_string(SEEDED_VISITS) +
         "\"/>\n"
         "\t</Player>\n"
         "\t<ActivePlayer name=\"Player\"/>\n"
         "</Storage>\n";
}

// The visits a whole record counts, checked against everything else the record holds; -1 when the
// record is not whole.
int WholeRecordVisits(const std::string& text) {
  std::map<std::string, std::string> record = gamerun::StoredVariablesIn(text, "Player");
  if (record["LevelNumber"] != "3" || record["Money"] != "2205" || record["1 goldfish amount"] != "2" ||
      record["visits"].empty()) {
    return -1;
  }
  return std::stoi(record["visits"]);
}

// The steps of a save of "Storage.xml", in their order.
enum class SaveStep { BACKUP_MADE, NEW_CREATED, NEW_CLOSED, NEW_RENAMED };
const char* const STEP_NAMES[] = {"the backup made", "\".new\" created", "\".new\" written and closed",
                                  "\".new\" renamed over the file"};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Follows a traced game's main thread from system call to system call, and kills it with SIGKILL the
// moment the chosen step of the chosen save (1 for the first) has returned: nothing of the game runs
// after that step.
class SaveKiller {
 public:
  SaveKiller(pid_t game, std::string file) : _game(game), _file(std::move(file)) {}

  // True when the step came and the game was killed right after it.
  bool KillAfter(SaveStep step, int save) {
    int status = 0;
    if (waitpid(_game, &status, 0) != _game || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, _game, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
      return false;
    }
    int signal = 0;
    for (;;) {
      if (ptrace(PTRACE_SYSCALL, _game, nullptr, signal) != 0 || waitpid(_game, &status, 0) != _game ||
          !WIFSTOPPED(status)) {
        return false;  // the game ended before the step
      }
      signal = 0;
      if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
        signal = WSTOPSIG(status);  // a signal of the game's own, handed on
        continue;
      }
      __ptrace_syscall_info info = {};
      if (ptrace(PTRACE_GET_SYSCALL_INFO, _game, sizeof info, &info) <= 0) {
        return false;
      }
      if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
        _pending = Classify(info.entry.nr, info.entry.args);
      } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && _pending >= 0 && !info.exit.is_error) {
        if (static_cast<SaveStep>(_pending) == SaveStep::NEW_CREATED) {
          _freshFd = info.exit.rval;
        }
        if (static_cast<SaveStep>(_pending) == step && _save == save) {
          kill(_game, SIGKILL);
          waitpid(_game, &status, 0);
          return true;
        }
        if (static_cast<SaveStep>(_pending) == SaveStep::NEW_CLOSED) {
          _freshFd = -1;  // the number may name another file from now on
        }
        if (static_cast<SaveStep>(_pending) == SaveStep::NEW_RENAMED) {
          ++_save;
        }
        _pending = -1;
      }
    }
  }

  // The storage file's text when the save began, and the new text that its last step renamed.
  std::string _before;
  std::string _renamed;

 private:
  // The step that the system call about to run would make, or -1. Keeps the texts it needs on the way.
  int Classify(uint64_t number, const uint64_t* args) {
    const std::string backup = _file + ".bak", fresh = _file + ".new";
    switch (number) {
#ifdef SYS_link
      case SYS_link: return Backup(args[1], backup);
#endif
      case SYS_linkat: return Backup(args[3], backup);
#ifdef SYS_open
      case SYS_open: return Created(args[0], args[1], fresh);
#endif
      case SYS_openat: return Created(args[1], args[2], fresh);
      case SYS_close:
        return _freshFd >= 0 && static_cast<int64_t>(args[0]) == _freshFd ? Step(SaveStep::NEW_CLOSED) : -1;
#ifdef SYS_rename
      case SYS_rename: return Renamed(args[0], fresh);
#endif
      case SYS_renameat:
      case SYS_renameat2: return Renamed(args[1], fresh);
      default: return -1;
    }
  }

  static int Step(SaveStep step) { return static_cast<int>(step); }

  int Backup(uint64_t path, const std::string& backup) {
    if (!EndsWith(ReadString(path), backup)) {
      return -1;
    }
    _before = testsupport::ReadWholeFile(_file);
    return Step(SaveStep::BACKUP_MADE);
  }

  int Created(uint64_t path, uint64_t flags, const std::string& fresh) {
    return (flags & O_CREAT) != 0 && EndsWith(ReadString(path), fresh) ? Step(SaveStep::NEW_CREATED) : -1;
  }

  int Renamed(uint64_t path, const std::string& fresh) {
    if (!EndsWith(ReadString(path), fresh)) {
      return -1;
    }
    _renamed = testsupport::ReadWholeFile(fresh);
    return Step(SaveStep::NEW_RENAMED);
  }

  // A zero-ended string of the stopped game's memory, read word by word.
  std::string ReadString(uint64_t address) {
    std::string text;
    for (size_t offset = 0; offset < 4096; offset += sizeof(long)) {
      errno = 0;
      long word = ptrace(PTRACE_PEEKDATA, _game, reinterpret_cast<void*>(address + offset), nullptr);
      if (errno != 0) {
        break;
      }
      const char* bytes = reinterpret_cast<const char*>(&word);
      for (size_t i = 0; i < sizeof word; ++i) {
        if (bytes[i] == 0) {
          return text;
        }
        text += bytes[i];
      }
    }
    return text;
  }

  pid_t _game;
  std::string _file;
  int _pending = -1;
  int64_t _freshFd = -1;
  int _save = 1;  // the save under way
};

class SaveSafetyEndToEndTest : public gamerun::GameRunTest {
 protected:
  void SeedPlayedStorage() {
    SeedDataFolder(false);
    _home.Write(GAME_FOLDER.substr(1) + "Storage.xml", PlayedStorage());
  }
  std::string Stored() { return Storage(); }
  // The first screen, then the window's close: a run with one save, at its end.
  std::map<std::string, std::string> ShortRun() { return Driven(gamerun::TO_THE_MAIN_MENU + CloseAt(1)); }
  // Runs the game as a user to whom file modes apply: as root, it starts without the two capabilities
  // that let root pass them (setpriv drops them before the game is executed).
  int RunAsUser(const std::map<std::string, std::string>& extra) {
    if (geteuid() != 0) {
      return RunGame(extra);
    }
    return RunGame(extra, {"--bounding-set=-dac_override,-dac_read_search", QUENBOR_GAME_BINARY}, "/usr/bin/setpriv");
  }
  // The file's text; for a folder, the word "folder"; empty when nothing is there. Read with every
  // right, so that it also sees a file the game may not read.
  static std::string ReadableCopy(const std::string& file) {
    return std::filesystem::is_directory(file) ? "folder" : testsupport::ReadWholeFile(file);
  }
};

// The run saves twice: on leaving the main menu for the gallery, and at its end.
TEST_F(SaveSafetyEndToEndTest, AKillRightAfterEachStepOfEachSaveLosesNothing) {
  const std::string twoSaves = TO_THE_GALLERY + CloseAt(1);
  for (int save = 1; save <= 2; ++save) {
    for (SaveStep step : {SaveStep::BACKUP_MADE, SaveStep::NEW_CREATED, SaveStep::NEW_CLOSED, SaveStep::NEW_RENAMED}) {
      const std::string name = "save " + std::to_string(save) + ", " + STEP_NAMES[static_cast<int>(step)];
      SeedPlayedStorage();
      std::remove(GameFile("Storage.xml.bak").c_str());
      std::remove(GameFile("Storage.xml.new").c_str());
      _traced = true;
      SaveKiller killer(StartGame(Driven(twoSaves), {}), GameFile("Storage.xml"));
      ASSERT_TRUE(killer.KillAfter(step, save)) << name << Log();
      _traced = false;
      // Before the last step the file is the one the save began with; after it, the new text, whole.
      const std::string left = Stored();
      EXPECT_EQ(left, step == SaveStep::NEW_RENAMED ? killer._renamed : killer._before) << name;
      const int visits = WholeRecordVisits(left);
      EXPECT_GE(visits, SEEDED_VISITS) << name << "\n" << left;

      ASSERT_EQ(RunGame(ShortRun()), 0) << name << Log();
      EXPECT_EQ(WholeRecordVisits(Stored()), visits + 1) << name << "\n" << Stored();
      EXPECT_EQ(WholeRecordVisits(testsupport::ReadWholeFile(GameFile("Storage.xml.bak"))), visits) << name;
    }
  }
}

// One state of "Storage.xml" at a start, beside a good backup unless said, and how the start ends:
// restored from the backup, started as a first start, or ended with code 1 by a message that names
// the file and the cause while both files stay as they were.
struct StartState {
  const char* name;
  std::function<void(const std::string& file)> make;  // null: no file
  bool backup;
  int exit;
  const char* cause;  // what the message says after the file's name (exit 1 only)
};

// The played storage with one of its lines changed, so that its text reads but does not load.
std::string PlayedWith(const std::string& line, const std::string& replacement) {
  std::string text = PlayedStorage();
  text.replace(text.find(line), line.size(), replacement);
  return text;
}

TEST_F(SaveSafetyEndToEndTest, ABrokenOrMissingStorageFileIsRestoredFromItsBackup) {
  const std::string played = PlayedStorage();
  const std::string money = "<Variable name=\"Money\" type=\"int\" value=\"2205\"/>";
  auto text = [this](const std::string& content) {
    return [this, content](const std::string&) { WriteStorage(content); };
  };
  const StartState cases[] = {
      {"Storage.xml missing", nullptr, true, 0, ""},
      {"Storage.xml empty", text(""), true, 0, ""},
      {"Storage.xml of another root", text("<Settings>\n\t<Volume value=\"3\"/>\n</Settings>\n"), true, 0, ""},
      {"Storage.xml cut in half", text(played.substr(0, played.size() / 2)), true, 0, ""},
      {"an int that is no number", text(PlayedWith(money, "<Variable name=\"Money\" type=\"int\" value=\"abc\"/>")), true,
       0, ""},
      {"a second player of one name",
       text(PlayedWith("\t<ActivePlayer", "\t<Player name=\"Player\"/>\n\t<ActivePlayer")), true, 0, ""},
      {"an unknown variable type", text(PlayedWith(money, "<Variable name=\"Money\" type=\"money\" value=\"1\"/>")),
       true, 0, ""},
      {"Storage.xml empty without a backup", text(""), false, 0, ""},
      // A newer save that this user may not read: mode 000 (for root too, see RunAsUser).
      {"Storage.xml that cannot be opened",
       [this](const std::string& file) {
         _home.Write(GAME_FOLDER.substr(1) + "Storage.xml", PlayedWith("value=\"5\"", "value=\"9\""));
         ASSERT_EQ(chmod(file.c_str(), 0), 0);
       },
       true, 1, " в режиме rb\nPermission denied"},
      {"a folder named Storage.xml", [](const std::string& file) { ASSERT_EQ(mkdir(file.c_str(), 0700), 0); }, true, 1,
       " в режиме rb\nIs a directory"},
  };
  for (const StartState& c : cases) {
    SCOPED_TRACE(c.name);
    SeedDataFolder(false);
    const std::string file = GameFile("Storage.xml");
    std::filesystem::remove_all(file);
    std::filesystem::remove_all(file + ".bak");
    if (c.make) {
      c.make(file);
    }
    if (c.backup) {
      _home.Write(GAME_FOLDER.substr(1) + "Storage.xml.bak", played);
    }
    const std::string before = ReadableCopy(file);
    _stderrPath = _home.File("stderr.txt");
    ASSERT_EQ(RunAsUser(ShortRun()), c.exit) << Log();
    const std::string told = testsupport::ReadWholeFile(_stderrPath);
    if (c.exit != 0) {
      EXPECT_NE(told.find("Не удалось открыть файл " + file + c.cause), std::string::npos) << told;
      EXPECT_EQ(ReadableCopy(file), before);
      EXPECT_EQ(testsupport::ReadWholeFile(file + ".bak"), played);
    } else if (c.backup) {
      EXPECT_EQ(WholeRecordVisits(Stored()), SEEDED_VISITS + 1) << Stored();
      EXPECT_EQ(testsupport::ReadWholeFile(file + ".bak"), played);
    } else {
      // A first start: the sample storage was copied in and saved over.
      EXPECT_NE(Stored().find("<ActivePlayer name=\"Player\"/>"), std::string::npos) << Stored();
      EXPECT_EQ(testsupport::ReadWholeFile(file + ".bak"), testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml"));
    }
    std::filesystem::remove_all(file);
  }
  _stderrPath.clear();
}

// The seeding's steps, which the save killer sees as the steps of a first save without a backup.
TEST_F(SaveSafetyEndToEndTest, AKillRightAfterEachStepOfTheFirstStartsCopiesLeavesNoFileOrAWholeOne) {
  const char* const seeded[] = {"GameInfo.xml", "Storage.xml"};
  for (const char* killed : seeded) {
    for (SaveStep step : {SaveStep::NEW_CREATED, SaveStep::NEW_CLOSED, SaveStep::NEW_RENAMED}) {
      const std::string name = std::string(killed) + ", " + STEP_NAMES[static_cast<int>(step)];
      std::filesystem::remove_all(Home() + "/.local");
      _traced = true;
      SaveKiller killer(StartGame(ShortRun(), {}), GameFile(killed));
      ASSERT_TRUE(killer.KillAfter(step, 1)) << name << Log();
      _traced = false;
      for (const char* file : seeded) {
        const bool isThere = _home.Exists(GAME_FOLDER.substr(1) + file);
        if (isThere) {
          EXPECT_EQ(testsupport::ReadWholeFile(GameFile(file)), testsupport::ReadWholeFile(DATA_FOLDER + "/" + file))
              << name << ": " << file << " is not whole";
        }
      }
      EXPECT_EQ(_home.Exists(GAME_FOLDER.substr(1) + killed), step == SaveStep::NEW_RENAMED) << name;

      ASSERT_EQ(RunGame(ShortRun()), 0) << name << Log();
      EXPECT_NE(Stored().find("<ActivePlayer name=\"Player\"/>"), std::string::npos) << name << "\n" << Stored();
      EXPECT_EQ(testsupport::ReadWholeFile(GameFile("GameInfo.xml")),
                testsupport::ReadWholeFile(DATA_FOLDER + "/GameInfo.xml"))
          << name;
      for (const char* file : seeded) {
        EXPECT_FALSE(_home.Exists(GAME_FOLDER.substr(1) + file + ".new")) << name << ": " << file;
      }
    }
  }
}

TEST_F(SaveSafetyEndToEndTest, EachStopSignalClosesTheGameWhichSavesAndEndsWithZero) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SeedPlayedStorage();
    std::remove(_home.File("late.ppm").c_str());
    std::remove(_home.File("held.ppm").c_str());
    // The game holds the main menu's first frame until the signal has been sent; a frame long after
    // it shows whether the game went on instead of closing.
    HeldFrame held(_home.File("held.ppm"));
    ASSERT_TRUE(held.IsOpen());
    pid_t game = StartGame(Driven(gamerun::TO_THE_MAIN_MENU + CaptureAt(1, "held") + CaptureAt(300, "late")), {});
    ASSERT_TRUE(held.WaitForWriter(game)) << strsignal(signal) << Log();
    ASSERT_EQ(kill(game, signal), 0);
    held.Release();
    EXPECT_EQ(WaitForGame(game), 0) << strsignal(signal);
    EXPECT_FALSE(_home.Exists("late.ppm")) << strsignal(signal) << ": the game went on";
    EXPECT_EQ(WholeRecordVisits(Stored()), SEEDED_VISITS + 1) << strsignal(signal) << "\n" << Stored();
    EXPECT_NE(Log().find("Application shutdown!"), std::string::npos) << strsignal(signal);
  }
}

// A player who has started the game as often as an int counts: the count stays at the largest int, and
// the game starts, plays and saves as ever.
TEST_F(SaveSafetyEndToEndTest, VisitsAtTheLargestIntStayThereAndTheGameGoesOn) {
  SeedDataFolder(false);
  const std::string visits = "name=\"visits\" type=\"int\" value=\"" + std::to_string(SEEDED_VISITS) + "\"";
  WriteStorage(PlayedWith(visits, "name=\"visits\" type=\"int\" value=\"2147483647\""));
  _stderrPath = _home.File("stderr.txt");
  ASSERT_EQ(RunGame(ShortRun()), 0) << testsupport::ReadWholeFile(_stderrPath) << Log();
  EXPECT_EQ(WholeRecordVisits(Stored()), 2147483647) << Stored();
}

TEST_F(SaveSafetyEndToEndTest, AFolderThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
  // A file where the maker's folder belongs: not even root can make the game's folder below it.
  ASSERT_EQ(system(("mkdir -p '" + Home() + "/.local/share'").c_str()), 0);
  _home.Write(".local/share/Velmora Entertainment", "not a folder");
  const std::string shipped = testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml");
  _stderrPath = _home.File("stderr.txt");
  ASSERT_EQ(RunGame(Driven(TO_THE_GALLERY + CaptureAt(1, "first") + CloseAt(2))), 0);
  const std::string told = testsupport::ReadWholeFile(_stderrPath);
  const std::string message = "Progress will not be saved: The folder " + Home() + GAME_FOLDER +
                              " cannot be written (Not a directory). You can play, but your progress will not be kept.";
  EXPECT_NE(told.find(message), std::string::npos) << told;
  EXPECT_EQ(told.find("Progress will not be saved"), told.rfind("Progress will not be saved")) << told;
  EXPECT_TRUE(_home.Exists("first.ppm")) << "the first screen was shown";
  EXPECT_EQ(testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml"), shipped);
}

// A disk that fills at the save: a file that may not grow past 16 KiB stands for it, and a player's
// long note makes the save larger than that.
TEST_F(SaveSafetyEndToEndTest, AFullDiskAtSaveNamesTheFileAndTheCauseAndKeepsThePreviousSave) {
  SeedDataFolder(false);
  const std::string played = PlayedWith("\t</Player>", "\t\t<Variable name=\"notes\" type=\"string\" value=\"" +
                                                         std::string(64 * 1024, 'n') + "\"/>\n\t</Player>");
  WriteStorage(played);
  _stderrPath = _home.File("stderr.txt");
  _fileSizeLimit = 16 * 1024;
  EXPECT_EQ(RunGame(ShortRun()), 1);
  _fileSizeLimit = RLIM_INFINITY;
  const std::string told = testsupport::ReadWholeFile(_stderrPath);
  EXPECT_NE(told.find("Error: Cannot write " + GameFile("Storage.xml.new") + ": File too large; the previous " +
                      GameFile("Storage.xml") + " is kept as it was"),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find("Assertion failed"), std::string::npos) << told;
  EXPECT_EQ(Stored(), played);
  // Space freed, the next run finds the previous save.
  _stderrPath.clear();
  ASSERT_EQ(RunGame(ShortRun()), 0) << Log();
  EXPECT_EQ(WholeRecordVisits(Stored()), SEEDED_VISITS + 1) << Stored();
}

// A disk that fills while the first start copies the sample storage (a file that may not grow past the
// sample "GameInfo.xml" and the message that tells it, but short of the sample "Storage.xml"): the
// player is told the real cause and plays without saving; nothing half written is left, and the next
// start copies again.
TEST_F(SaveSafetyEndToEndTest, AFullDiskAtTheFirstStartIsToldWithItsCauseAndTheNextStartCopiesAgain) {
  const std::string shipped = testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml");
  _stderrPath = _home.File("stderr.txt");
  _fileSizeLimit = shipped.size() - 1;
  ASSERT_EQ(RunGame(ShortRun()), 0) << Log();
  _fileSizeLimit = RLIM_INFINITY;
  const std::string told = testsupport::ReadWholeFile(_stderrPath);
  EXPECT_NE(told.find("The folder " + Home() + GAME_FOLDER + " cannot be written (File too large)"), std::string::npos)
      << told;
  EXPECT_EQ(told.find("No such file or directory"), std::string::npos) << told;
  EXPECT_FALSE(_home.Exists(GAME_FOLDER.substr(1) + "Storage.xml"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(GameFile("Storage.xml.new"))));
  EXPECT_EQ(testsupport::ReadWholeFile(DATA_FOLDER + "/Storage.xml"), shipped);
  _stderrPath.clear();
  ASSERT_EQ(RunGame(ShortRun()), 0) << Log();
  EXPECT_NE(Stored().find("<ActivePlayer name=\"Player\"/>"), std::string::npos) << Stored();
  EXPECT_EQ(testsupport::ReadWholeFile(GameFile("Storage.xml.bak")), shipped);
}

// What can stand at the log's name in the save folder: a pipe never holds the start, a link or a
// second name of a file elsewhere is put aside for a fresh log (the file elsewhere stays as it was),
// and a folder is told once while the game plays on and saves.
TEST_F(SaveSafetyEndToEndTest, ALinkOrAPipeAtTheLogsNameIsReplacedAndAFolderIsToldOnce) {
  struct Case {
    const char* name;
    std::function<int(const std::string& log)> make;
    bool logged;
  };
  const std::string elsewhere = _home.File("elsewhere.htm");
  const Case cases[] = {
      {"a pipe", [](const std::string& log) { return mkfifo(log.c_str(), 0600); }, true},
      {"a link to a file outside the folder",
       [&](const std::string& log) { return symlink(elsewhere.c_str(), log.c_str()); }, true},
      {"a second name of a file outside the folder",
       [&](const std::string& log) { return link(elsewhere.c_str(), log.c_str()); }, true},
      {"a folder", [](const std::string& log) { return mkdir(log.c_str(), 0700); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedPlayedStorage();
    _home.Write("elsewhere.htm", "kept");
    std::filesystem::remove_all(GameFile("log.htm"));
    ASSERT_EQ(c.make(GameFile("log.htm")), 0);
    _stderrPath = _home.File("stderr.txt");
    EXPECT_EQ(WaitForGame(StartGame(ShortRun(), {}), 120), 0);
    const std::string told = testsupport::ReadWholeFile(_stderrPath);
    const std::string message =
        "Cannot write the log " + GameFile("log.htm") + ": Is a directory; the game goes on without it\n";
    if (c.logged) {
      EXPECT_EQ(told.find("Cannot write the log"), std::string::npos) << told;
      EXPECT_NE(Log().find("Application shutdown!"), std::string::npos) << Log();
    } else {
      EXPECT_NE(told.find(message), std::string::npos) << told;
      EXPECT_EQ(told.find("Cannot write the log"), told.rfind("Cannot write the log")) << told;
    }
    EXPECT_EQ(_home.Read("elsewhere.htm"), "kept");
    EXPECT_EQ(WholeRecordVisits(Stored()), SEEDED_VISITS + 1) << Stored();
    std::filesystem::remove_all(GameFile("log.htm"));
  }
  _stderrPath.clear();
}

// Every temporary name of the save taken by a folder that holds a file: the save says so in words, and
// the previous save stays.
TEST_F(SaveSafetyEndToEndTest, TenTakenTemporaryNamesAreToldAndThePreviousSaveIsKept) {
  SeedPlayedStorage();
  for (const std::string suffix : {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
    const std::string folder = GameFile("Storage.xml.new" + suffix);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    _home.Write(GAME_FOLDER.substr(1) + "Storage.xml.new" + suffix + "/entry", "kept");
  }
  _stderrPath = _home.File("stderr.txt");
  EXPECT_EQ(RunGame(ShortRun()), 1);
  _stderrPath.clear();
  const std::string told = testsupport::ReadWholeFile(_home.File("stderr.txt"));
  const std::string file = GameFile("Storage.xml");
  EXPECT_NE(told.find("Cannot write " + file + ": the temporary names " + file + ".new to " + file +
                      ".new9 are all taken (folders that hold files); the previous " + file + " is kept as it was"),
            std::string::npos)
      << told;
  EXPECT_EQ(Stored(), PlayedStorage());
}

// A second start on the save folder of a running game ends at once with 0, whatever its runtime folder
// says, and touches neither the log nor the save; the first game plays on and saves its session.
TEST_F(SaveSafetyEndToEndTest, ASecondStartOnTheSameSaveFolderEndsAtOnceWhateverItsRuntimeFolder) {
  SeedPlayedStorage();
  ASSERT_EQ(mkdir((Home() + "/other-run").c_str(), 0700), 0);
  HeldFrame held(_home.File("held.ppm"));
  ASSERT_TRUE(held.IsOpen());
  const pid_t first = StartGame(Driven(gamerun::TO_THE_MAIN_MENU + CaptureAt(1, "held") + CloseAt(2)), {});
  ASSERT_TRUE(held.WaitForWriter(first)) << Log();
  const std::string log = Log(), stored = Stored();
  const std::pair<const char*, std::string> runtimes[] = {
      {"another runtime folder", Home() + "/other-run"},
      {"no runtime folder", gamerun::UNSET},
      {"a runtime folder that does not exist", Home() + "/missing-run"},
  };
  for (const auto& runtime : runtimes) {
    SCOPED_TRACE(runtime.first);
    EXPECT_EQ(WaitForGame(StartGame({{"XDG_RUNTIME_DIR", runtime.second}}, {}), 120), 0);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(Stored(), stored);
  }
  held.Release();
  EXPECT_EQ(WaitForGame(first), 0);
  EXPECT_EQ(WholeRecordVisits(Stored()), SEEDED_VISITS + 1) << Stored();
}

}  // namespace
