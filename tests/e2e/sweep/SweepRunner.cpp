// A sweep's run of the real game: its folders, its start through the shared launcher, the watch for its
// end, and the files a run reads.
#include "SweepRunner.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "support/GameLaunch.h"

namespace sweep {

namespace fs = std::filesystem;

namespace {

// The launch of the run: its home and data, the drive variables, quiet, in a group of its own.
gamelaunch::Launch LaunchOf(const GameRun& game) {
  // RunGame uses this for the start and AgainScript for the script's variables, so a variable set
  // here reaches both.
  gamelaunch::Launch launch;
  launch.binary = game.game;
  launch.home = game.home;
  launch.dataFolder = game.dataFolder;
  // This must be the path RunGame writes the drive lines to before the start.
  launch.variables = gamelaunch::DriveVariables(game.home + "/drive.txt", game.frameLimit);
  launch.errorsFile = game.home + "/stderr.txt";
  launch.quiet = true;
  launch.ownGroup = true;
  return launch;
}

// A shell script that runs the game again as the sweep ran it, its report on the terminal.
std::string AgainScript(const GameRun& game) {
  // env -i empties the caller's environment, so the game sees just the variables listed below.
  // With && the game does not start when the data folder cannot be entered.
  std::string script = "#!/bin/sh\n# Runs the game again as the sweep ran it.\ncd " + ShellQuoted(game.dataFolder) +
                       " && exec env -i";
  for (const std::string& variable : gamelaunch::EnvironmentLines(LaunchOf(game))) {
    script += " \\\n  " + ShellQuoted(variable);
  }
  return script + " \\\n  " + ShellQuoted(game.game) + "\n";
}

}  // namespace

Run RunGame(const GameRun& game) {
  Run run;
  const std::string again = game.home + "/again.sh";
  // All this must be in place before the start, since the variables already point at the drive
  // file. If a step fails, the game is not started and the run ends with 126, the shell's code for
  // a command that cannot be run.
  if (!gamelaunch::WriteFile(game.home + "/drive.txt", game.drive) ||
      !gamelaunch::WriteFile(again, AgainScript(game)) || chmod(again.c_str(), 0755) != 0) {
    run.exitCode = 126;
    return run;
  }
  const gamelaunch::Launch launch = LaunchOf(game);
  const pid_t child = gamelaunch::Start(launch);
  if (child < 0) {
    run.exitCode = 126;
    return run;
  }
  gamelaunch::Watch watch;
  watch.timeLimitSeconds = game.timeLimitSeconds;
  watch.memoryLimitKilobytes = game.memoryLimitKilobytes;
  // This fills just the Ending part of the run; the report is read afterwards, when the game has
  // ended and written all of it.
  static_cast<gamelaunch::Ending&>(run) = gamelaunch::WaitFor(child, watch);
  run.errors = gamelaunch::ReadFile(launch.errorsFile);
  return run;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    // A quote inside the text closes the quoting, stands escaped, and opens it again: it's becomes
    // 'it'\''s'.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

std::string GameFolder(const std::string& home) { return home + gamelaunch::GAME_FOLDER; }

bool LinkTree(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::create_directories(to, error);
  for (fs::recursive_directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path target = fs::path(to) / fs::relative(entry->path(), from);
    // The walk meets a folder before what it holds, so the target's folder exists when its files
    // come.
    if (entry->is_directory()) {
      // Files at the top have depth 0 and are copied. A hard link shares its content with the
      // original, so a write in place through it would change both.
      fs::create_directory(target, error);
    } else if (entry.depth() == 0 || link(entry->path().c_str(), target.c_str()) != 0) {
      fs::copy_file(entry->path(), target, error);
    }
  }
  return !error;
}

ReadWatch::ReadWatch(const std::string& folder) : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), _folder(folder) {
  if (_fd < 0) {
    return;
  }
  // An inotify watch covers the files directly in one folder, so every folder gets its own. The
  // top is the empty text and the others end in '/', as in "screens/"; folders made later are not
  // watched.
  std::vector<std::string> folders = {std::string()};
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->is_directory()) {
      folders.push_back(fs::relative(entry->path(), folder).generic_string() + "/");
    }
  }
  for (const std::string& below : folders) {
    const int watch = inotify_add_watch(_fd, (folder + "/" + below).c_str(), IN_OPEN);
    if (watch >= 0) {
      _watches.insert({watch, below});
    }
  }
}

ReadWatch::~ReadWatch() {
  if (_fd >= 0) {
    close(_fd);
  }
}

std::set<std::string> ReadWatch::Opened() {
  std::set<std::string> opened;
  alignas(inotify_event) char buffer[16384];
  while (_fd >= 0) {
    // The descriptor does not block, so read fails once the queue is empty and the loop ends.
    // Events are taken out as they are read: a second call would tell only of later opens.
    const ssize_t size = read(_fd, buffer, sizeof(buffer));
    if (size <= 0) {
      break;
    }
    for (ssize_t at = 0; at < size;) {
      const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
      for (const auto& watch : _watches) {
        // An event without a name concerns the watched folder itself, and IN_ISDIR marks a folder
        // below it; neither is a file read.
        if (watch.first == event->wd && event->len > 0 && (event->mask & IN_ISDIR) == 0) {
          opened.insert(watch.second + event->name);
        }
      }
      // Events vary in length, as the name follows the fixed part; len counts the name with its
      // padding.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return opened;
}

}  // namespace sweep
