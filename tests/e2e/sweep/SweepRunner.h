// One run of the real game for the sweep, in folders of its own, watched for a signal, a hang and the CPU
// time it takes; and the folders it runs in.
#pragma once

#include <string>

#include "SweepOutcome.h"

namespace sweep {

// What one run needs: the binary, its home folder (HOME and the XDG folders point there), the data
// folder it starts in, its drive file's lines and the frame after which it is asked to close.
struct GameRun {
  std::string game;
  std::string home;        // without a final '/'
  std::string dataFolder;
  std::string drive;
  int frameLimit = 0;
  double timeLimitSeconds = 60.0;  // then SIGTERM, and SIGKILL three seconds later
};

// Runs the game seeded and stepped as the end-to-end tests run it (gamelaunch::Environment), its
// standard error kept in "stderr.txt" of the home folder and its drive file in "drive.txt" there, beside
// "again.sh", which runs it again in the same way; waits for its end or its time limit.
Run RunGame(const GameRun& run);

// The text in a shell's single quotes, for the commands the sweep writes.
std::string ShellQuoted(const std::string& text);

// The game's per-user folder in a home folder (gamelaunch::GAME_FOLDER).
std::string GameFolder(const std::string& home);

// Makes the folder `to` hold what `from` holds, every file a hard link to its original (a copy where a
// link cannot be made). The game never writes into its data folder, so the originals stay as they are.
bool LinkTree(const std::string& from, const std::string& to);

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes in place of what the path held (a link is replaced, never written through).
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace sweep
