// A sweep's run of the real game: its environment, its folders, and the watch for its end.
#include "SweepRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "support/GameLaunch.h"

namespace sweep {

namespace fs = std::filesystem;

namespace {

// How often a running game is looked at, and how long SIGTERM has before SIGKILL follows.
constexpr useconds_t POLL_MICROSECONDS = 20000;
constexpr double TERM_GRACE_SECONDS = 3.0;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Waits for the child until the deadline (Now()); true when it ended, with its status and usage.
bool WaitUntil(pid_t child, double deadline, int& status, rusage& usage) {
  while (true) {
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child || (ended < 0 && errno != EINTR)) {
      return true;
    }
    if (Now() >= deadline) {
      return false;
    }
    usleep(POLL_MICROSECONDS);
  }
}

// The "NAME=value" texts of the run's environment.
std::vector<std::string> Environment(const GameRun& game) {
  std::map<std::string, std::string> variables = gamelaunch::Environment(game.home);
  variables["QUENBOR_DRIVE"] = game.home + "/drive.txt";
  variables["QUENBOR_EXIT_AFTER_FRAMES"] = std::to_string(game.frameLimit);
  std::vector<std::string> environment;
  for (const auto& variable : variables) {
    environment.push_back(variable.first + "=" + variable.second);
  }
  return environment;
}

// Starts the game in a process group of its own, so that a stop reaches all it may have started.
pid_t Start(const GameRun& game, const std::string& errorsFile) {
  std::vector<std::string> environment = Environment(game);
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(&entry[0]);
  }
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>(game.game.c_str()), nullptr};
  // Only async-signal-safe calls between fork and exec: the sweep runs its cases from several threads.
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int errors = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (errors < 0 || nothing < 0 || dup2(nothing, 0) < 0 || dup2(nothing, 1) < 0 || dup2(errors, 2) < 0) {
      _exit(126);
    }
    if (chdir(game.dataFolder.c_str()) == 0) {
      execve(game.game.c_str(), argv.data(), envp.data());
    }
    _exit(127);
  }
  return child;
}

// A shell script that runs the game again as the sweep ran it, its report on the terminal.
std::string AgainScript(const GameRun& game) {
  std::string script = "#!/bin/sh\n# Runs the game again as the sweep of extremes ran it.\ncd " +
                       ShellQuoted(game.dataFolder) + " && exec env -i";
  for (const std::string& variable : Environment(game)) {
    script += " \\\n  " + ShellQuoted(variable);
  }
  return script + " \\\n  " + ShellQuoted(game.game) + "\n";
}

}  // namespace

Run RunGame(const GameRun& game) {
  Run run;
  const std::string errorsFile = game.home + "/stderr.txt";
  const std::string again = game.home + "/again.sh";
  if (!WriteFile(game.home + "/drive.txt", game.drive) || !WriteFile(again, AgainScript(game)) ||
      chmod(again.c_str(), 0755) != 0) {
    run.exitCode = 126;
    return run;
  }
  const double start = Now();
  const pid_t child = Start(game, errorsFile);
  int status = 0;
  rusage usage{};
  if (child < 0) {
    run.exitCode = 126;
    return run;
  }
  if (!WaitUntil(child, start + game.timeLimitSeconds, status, usage)) {
    run.ended = false;
    kill(-child, SIGTERM);
    run.endedByTerm = WaitUntil(child, Now() + TERM_GRACE_SECONDS, status, usage);
    if (!run.endedByTerm) {
      kill(-child, SIGKILL);
      wait4(child, &status, 0, &usage);
    }
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  run.wallSeconds = Now() - start;
  run.cpuSeconds = CpuSeconds(usage);
  run.errors = ReadFile(errorsFile);
  return run;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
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
    if (entry->is_directory()) {
      fs::create_directory(target, error);
    } else if (link(entry->path().c_str(), target.c_str()) != 0) {
      fs::copy_file(entry->path(), target, error);
    }
  }
  return !error;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code error;
  fs::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace sweep
