// The launcher of a game run: its environment, its seeded folder, its process and the watch for its end.
#include "support/GameLaunch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ResourceLimits.h"

namespace gamelaunch {

namespace fs = std::filesystem;

namespace {

// How often a watched game is looked at.
constexpr useconds_t POLL_MICROSECONDS = 20000;

// Reads the monotonic clock, so a change of the system's date cannot move a deadline. Only
// differences between two readings mean anything.
double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// User and system time together, whole seconds and microseconds summed apart: 1 s 700000 µs of
// user time and 0 s 600000 µs of system time give 1 + 1.3 = 2.3.
double CpuSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The resident memory of a running process; 0 when it cannot be read.
long ResidentKilobytes(pid_t process) {
  std::FILE* statm = std::fopen(("/proc/" + std::to_string(process) + "/statm").c_str(), "r");
  if (statm == nullptr) {
    return 0;
  }
  long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
  std::fclose(statm);
  // The second field of statm counts pages, not bytes: with pages of 4096 bytes, 500 resident
  // pages are 500 * 4 = 2000 kilobytes.
  return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// Sends the signal to the game and, when it leads a group of its own, to all the group holds.
void Stop(pid_t child, int signal) { kill(getpgid(child) == child ? -child : child, signal); }

// How a wait for the child came out.
enum class Waited { ENDED, TIMED_OUT, LOST };

// Waits for the child, at most until the deadline (Now()) when one is given, with its status and usage.
// Its resident memory above the limit stops it; peak follows that memory.
Waited WaitUntil(pid_t child, double deadline, long memoryLimit, int& status, rusage& usage, long& peak,
                 bool& memoryStopped) {
  while (true) {
    // With neither a deadline nor a memory limit there is nothing to check between looks, so wait4
    // may block until the child ends.
    const bool polling = deadline > 0.0 || memoryLimit > 0;
    const pid_t ended = wait4(child, &status, polling ? WNOHANG : 0, &usage);
    if (ended == child) {
      return Waited::ENDED;
    }
    // An interrupted wait is tried again; any other error, such as ECHILD, means there is no child
    // left to collect.
    if (ended < 0 && errno != EINTR) {
      return Waited::LOST;
    }
    if (!polling || ended < 0) {
      continue;
    }
    if (memoryLimit > 0) {
      // The peak only grows, so one sample above the limit is enough; a sample equal to the limit
      // is still allowed.
      peak = std::max(peak, ResidentKilobytes(child));
      if (peak > memoryLimit) {
        memoryStopped = true;
        Stop(child, SIGKILL);
        // Blocks until the killed child is collected, which fills status and usage. Passing no
        // limit keeps this call from stopping the child and recursing again.
        return WaitUntil(child, 0.0, 0, status, usage, peak, memoryStopped);
      }
    }
    // Tested after wait4, so a child that has already ended counts as ended even when the deadline
    // has passed as well.
    if (deadline > 0.0 && Now() >= deadline) {
      return Waited::TIMED_OUT;
    }
    usleep(POLL_MICROSECONDS);
  }
}

}  // namespace

std::map<std::string, std::string> Environment(const std::string& home) {
  std::map<std::string, std::string> variables = {{"HOME", home},
                                                  {"XDG_DATA_HOME", home + "/.local/share"},
                                                  {"XDG_CONFIG_HOME", home + "/.config"},
                                                  {"XDG_CACHE_HOME", home + "/.cache"},
                                                  {"XDG_RUNTIME_DIR", home},
                                                  {"SDL_VIDEODRIVER", "offscreen"},
                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                  {"CI", "1"},
                                                  {"PATH", "/usr/bin:/bin"},
                                                  {"QUENBOR_SEED", SEED},
                                                  {"QUENBOR_FIXED_STEP_MS", std::to_string(FIXED_STEP_MS)},
                                                  {"QUENBOR_DRAW_ONLY_CAPTURES", "1"}};
  // The map is built from nothing, so these four are all that a run takes over from this process;
  // one that is not set here stays out.
  for (const char* passed : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "LIBGL_ALWAYS_SOFTWARE"}) {
    if (const char* value = std::getenv(passed)) {
      variables[passed] = value;
    }
  }
  return variables;
}

std::map<std::string, std::string> DriveVariables(const std::string& driveFile, int frameLimit) {
  return {{"QUENBOR_DRIVE", driveFile}, {"QUENBOR_EXIT_AFTER_FRAMES", std::to_string(frameLimit)}};
}

std::string SeedGameFolder(const std::string& home, const std::string& dataFolder, const std::string& storage) {
  // GAME_FOLDER begins and ends with '/', so home must not end in one, and file names can be
  // appended directly.
  const std::string folder = home + GAME_FOLDER;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return "cannot make " + folder + ": " + error.message();
  }
  const std::string gameInfo = ReadFile(dataFolder + "/GameInfo.xml");
  const std::string seeded = storage.empty() ? ReadFile(dataFolder + "/Storage.xml") : storage;
  // Both texts are read before either is written, so a missing source leaves the folder's files as
  // they were. ReadFile returns the same for an empty file as for a missing one, so both are
  // refused.
  if (gameInfo.empty() || seeded.empty()) {
    return "cannot read \"Storage.xml\" and \"GameInfo.xml\" of " + dataFolder;
  }
  if (!WriteFile(folder + "Storage.xml", seeded) || !WriteFile(folder + "GameInfo.xml", gameInfo)) {
    return "cannot write into " + folder;
  }
  return std::string();
}

std::vector<std::string> EnvironmentLines(const Launch& launch) {
  std::map<std::string, std::string> variables = Environment(launch.home);
  for (const auto& variable : launch.variables) {
    variables[variable.first] = variable.second;
  }
  std::vector<std::string> lines;
  for (const auto& variable : variables) {
    // Tested after the merge, so UNSET also drops a default: CI set to UNSET gives no line, while
    // CI set to an empty text gives "CI=".
    if (variable.second != UNSET) {
      lines.push_back(variable.first + "=" + variable.second);
    }
  }
  return lines;
}

pid_t Start(const Launch& launch) {
  // Everything that allocates is done before the fork, because another thread may hold the
  // allocator's lock at that moment. The pointers in envp lead into these strings, which must stay
  // unchanged until execve.
  std::vector<std::string> environment = EnvironmentLines(launch);
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(&entry[0]);
  }
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>(launch.binary.c_str())};
  for (const std::string& argument : launch.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t child = fork();
  // The parent returns here, with the child's id or with the -1 of a failed fork; only the child
  // goes on.
  if (child != 0) {
    return child;
  }
  if (launch.ownGroup) {
    // The group's id becomes the child's own id, which is how Stop recognises it. Until this has
    // run, Stop signals the child alone.
    setpgid(0, 0);
  }
  // Set in the child, since a fork clears it, and kept across execve. The kernel ties it to the
  // thread that called Start, which must therefore outlive the game.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (launch.traced) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  }
  if (launch.quiet) {
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(nothing, 1) < 0) {
      _exit(126);
    }
  }
  if (!launch.errorsFile.empty()) {
    // Opened before chdir, so a relative path is taken from the launcher's directory, whereas a
    // relative binary is looked up from the data folder.
    const int errors = open(launch.errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (errors < 0 || dup2(errors, 2) < 0) {
      _exit(126);
    }
  }
  if (launch.fileSizeLimit != RLIM_INFINITY && !testsupport::LimitFileSize(launch.fileSizeLimit)) {
    _exit(125);
  }
  if (chdir(launch.dataFolder.c_str()) == 0) {
    execve(launch.binary.c_str(), argv.data(), envp.data());
  }
  // Reached when chdir or execve failed. _exit leaves the parent's copied stdio buffers unflushed
  // and its exit handlers unrun.
  _exit(127);
}

Ending WaitFor(pid_t child, const Watch& watch) {
  Ending ending;
  const double start = Now();
  int status = 0;
  rusage usage{};
  long peak = 0;
  const double deadline = watch.timeLimitSeconds > 0.0 ? start + watch.timeLimitSeconds : 0.0;
  const Waited waited = WaitUntil(child, deadline, watch.memoryLimitKilobytes, status, usage, peak, ending.memoryStopped);
  if (waited == Waited::TIMED_OUT) {
    ending.ended = false;
    if (watch.termFirst) {
      Stop(child, SIGTERM);
      // Any result but a second timeout means the child is already collected or lost, so no
      // SIGKILL may follow: its id could by then belong to another process.
      ending.endedByTerm = WaitUntil(child, Now() + TERM_GRACE_SECONDS, watch.memoryLimitKilobytes, status, usage,
                                     peak, ending.memoryStopped) != Waited::TIMED_OUT;
    }
    if (!ending.endedByTerm) {
      Stop(child, SIGKILL);
      WaitUntil(child, 0.0, 0, status, usage, peak, ending.memoryStopped);
    }
  } else if (waited == Waited::LOST) {
    ending.lost = true;
  } else if (ending.memoryStopped) {
    // Decided before the signal is looked at, so the launcher's own SIGKILL is not reported as a
    // crash of the game.
    ending.ended = false;
  } else if (WIFSIGNALED(status)) {
    ending.signal = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    // Start's own failures arrive here too: 125 for the file size limit, 126 for a redirection,
    // 127 for the folder or the program.
    ending.exitCode = WEXITSTATUS(status);
  }
  ending.wallSeconds = Now() - start;
  ending.cpuSeconds = CpuSeconds(usage);
  // ru_maxrss also catches growth between two samples; the samples still count when the child was
  // lost and usage stayed zero.
  ending.peakKilobytes = std::max(peak, static_cast<long>(usage.ru_maxrss));
  return ending;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code error;
  // Removing first makes the stream create a new file instead of following a link. A path that
  // does not exist is no error here.
  fs::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so a write that fails only then still turns the result false.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace gamelaunch
