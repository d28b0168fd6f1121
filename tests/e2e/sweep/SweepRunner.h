// One run of the real game for the sweep, started by the shared launcher (support/GameLaunch.h) in
// folders of its own and watched for a signal, a hang, its CPU time and its memory; the folders it runs
// in, and which files of a data folder a run reads.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "SweepOutcome.h"

namespace sweep {

// How long the runs that make the played save and the plain tour may take before they count as held.
constexpr double PLAY_STEP_SECONDS = 300.0;
constexpr double PLAIN_RUN_SECONDS = 600.0;
// A case's run is held when it runs HANG_FACTOR times as long as the plain run of its drive, and at least
// HANG_FLOOR_SECONDS.
constexpr double HANG_FACTOR = 10.0;
constexpr double HANG_FLOOR_SECONDS = 60.0;

// What one run needs: the binary, its home folder (HOME and the XDG folders point there), the data
// folder it starts in, its drive file's lines and the frame after which it is asked to close, and its
// limits.
struct GameRun {
  std::string game;
  std::string home;        // without a final '/'
  std::string dataFolder;
  std::string drive;
  int frameLimit = 0;
  double timeLimitSeconds = HANG_FLOOR_SECONDS;  // then SIGTERM, and SIGKILL a few seconds later
  long memoryLimitKilobytes = 0;                 // 0: none
};

// Runs the game as the end-to-end tests run it (gamelaunch::Environment), in a process group of its own,
// its standard error kept in "stderr.txt" of the home folder and its drive file in "drive.txt" there,
// beside "again.sh", which runs it again in the same way; waits for its end or its limits.
Run RunGame(const GameRun& run);

// The text in a shell's single quotes, for the commands the sweep writes.
std::string ShellQuoted(const std::string& text);

// The game's per-user folder in a home folder (gamelaunch::GAME_FOLDER).
std::string GameFolder(const std::string& home);

// Makes the folder `to` hold what `from` holds: the files of its folders as hard links to their
// originals (a copy where a link cannot be made), and those at its top, which the game may write beside
// (a save, a log, "system.ini" when "settings.ini" says so), as copies. The game never writes into the
// folders below, so the originals stay as they are.
bool LinkTree(const std::string& from, const std::string& to);

// Watches which files below a folder are opened, from its making to the call of Opened.
class ReadWatch {
 public:
  explicit ReadWatch(const std::string& folder);
  ~ReadWatch();
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;

  // The files opened so far, below the folder with '/' between folders.
  std::set<std::string> Opened();

 private:
  int _fd = -1;
  std::string _folder;
  std::set<std::pair<int, std::string>> _watches;  // the watch of each folder, and the folder below the top
};

}  // namespace sweep
