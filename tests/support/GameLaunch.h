// One launcher for a run of the real game, shared by the end-to-end tests and the sweep and free of the
// test framework: the environment a run gets, its per-user folder seeded as a first start finds it, the
// variables that drive it, the start of its process and the watch for its end, with its CPU time and its
// peak memory.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace gamelaunch {

// The sample game that runs start in.
inline const std::string SAMPLE_DATA = std::string(QUENBOR_SOURCE_DIR) + "/data";
// The game's per-user folder below a home folder, where it keeps "Storage.xml" and "log.htm".
inline const std::string GAME_FOLDER = "/.local/share/Velmora Entertainment/Quenbor Final 20080622/";
// Every run starts its random generator from this seed and advances its clock by this step, so that
// what a drive file does shows in the same frames every time.
inline const char* const SEED = "1";
constexpr int FIXED_STEP_MS = 20;
// Frames per second of game time at that step.
constexpr int FRAMES_PER_SECOND = 1000 / FIXED_STEP_MS;
// The frame limit of a run whose drive file ends it itself: a run whose screen never comes ends there,
// and the driver names on stderr the lines that never came.
constexpr int SAFETY_FRAME_LIMIT = 30000;
// The value of a variable of Launch::variables that leaves the variable out of the game's environment
// altogether (no value can hold a zero byte).
inline const std::string UNSET(1, '\0');
// The seconds a game that SIGTERM asked to stop has to end before SIGKILL follows.
constexpr double TERM_GRACE_SECONDS = 3.0;

// The environment of a run in the given home folder (no '/' at its end): HOME and the XDG folders
// there, headless video and sound, the seed, the fixed step, only captured frames rasterised, no
// message box, and this process's sanitizer and GL driver settings.
std::map<std::string, std::string> Environment(const std::string& home);

// The variables that drive a run by the drive file (platform/TestDriver.h) and ask it to close after
// frameLimit frames at the latest.
std::map<std::string, std::string> DriveVariables(const std::string& driveFile, int frameLimit);

// Seeds the per-user folder below home as a first start finds it: the storage text given ("Storage.xml"
// of the data folder when empty) and the data folder's "GameInfo.xml". Empty, or what failed.
std::string SeedGameFolder(const std::string& home, const std::string& dataFolder,
                           const std::string& storage = std::string());

// One start of the game.
struct Launch {
  std::string binary;
  std::vector<std::string> arguments;  // after the program's name
  std::string home;                    // HOME and the XDG folders point there; no '/' at its end
  std::string dataFolder;              // the folder it starts in
  // More variables, also in place of Environment's (UNSET leaves one out).
  std::map<std::string, std::string> variables;
  std::string errorsFile;     // its standard error goes there when set, else where this process's goes
  bool quiet = false;         // its standard input and output are /dev/null
  bool ownGroup = false;      // it leads a process group of its own, so that a stop reaches all it starts
  bool traced = false;        // it stops at its start for this process, which follows it with ptrace
  // Writes past this many bytes of a file fail (EFBIG), as a full disk fails them.
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

// The launch's environment as "NAME=value" texts, sorted by name.
std::vector<std::string> EnvironmentLines(const Launch& launch);

// Starts the game; -1 when no process could be made. The child dies with this process, so that a test
// or a sweep that ends takes its game with it. Only async-signal-safe calls run between the fork and the
// exec, so threads may start games at once.
pid_t Start(const Launch& launch);

// What WaitFor watches beside the end.
struct Watch {
  double timeLimitSeconds = 0.0;  // 0: none
  bool termFirst = true;          // at the time limit SIGTERM, and SIGKILL TERM_GRACE_SECONDS later; else SIGKILL
  long memoryLimitKilobytes = 0;  // 0: none; a game whose resident memory grows past it is killed
};

// How a run ended.
struct Ending {
  bool ended = true;          // false: stopped at its time limit or for its memory
  bool endedByTerm = false;   // stopped at its time limit, and SIGTERM ended it (else SIGKILL had to)
  bool memoryStopped = false; // stopped for its memory
  bool lost = false;          // there was no child of that id to wait for: another wait took its end
  int signal = 0;             // the signal that ended it; 0 when it exited
  int exitCode = 0;
  double cpuSeconds = 0.0;    // its user and system time
  double wallSeconds = 0.0;
  long peakKilobytes = 0;     // its largest resident memory (wait4's ru_maxrss)
};

// Waits for the started game to end, or stops it as the watch says.
Ending WaitFor(pid_t child, const Watch& watch = Watch());

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes in place of what the path held (a link is replaced, never written through).
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace gamelaunch
