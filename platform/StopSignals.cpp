// The stop signals: a flag set by the handler and read by the message pump, and the deadline after
// which the handler of the alarm ends a game that has not closed.
#include "platform/StopSignals.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t stopRequested = 0;
// The signal that started the deadline; 0 until one did.
volatile std::sig_atomic_t deadlineSignal = 0;
volatile std::sig_atomic_t deadlineDisarmed = 0;
bool installed = false;

// The line the deadline leaves on standard error, one per signal: composed before, since a handler may
// only write what is ready.
struct DeadlineLine {
  int signal;
  const char* text;
  std::size_t size;
};

template <std::size_t N>
constexpr DeadlineLine Line(int signal, const char (&text)[N]) {
  return DeadlineLine{signal, text, N - 1};
}

// The lines name STOP_DEADLINE_SECONDS.
static_assert(STOP_DEADLINE_SECONDS == 2, "the deadline's lines name its seconds");
constexpr DeadlineLine DEADLINE_LINES[] = {
    Line(SIGTERM, "The game did not close within 2 seconds of SIGTERM: it ends here, and the last save stays.\n"),
    Line(SIGINT, "The game did not close within 2 seconds of SIGINT: it ends here, and the last save stays.\n"),
    Line(SIGHUP, "The game did not close within 2 seconds of SIGHUP: it ends here, and the last save stays.\n"),
};

// Only what is async-signal-safe: the flags, alarm, write and _exit.
extern "C" void OnStopSignal(int signal) {
  const int savedErrno = errno;
  stopRequested = 1;
  if (deadlineSignal == 0 && deadlineDisarmed == 0) {
    deadlineSignal = signal;
    alarm(STOP_DEADLINE_SECONDS);
  }
  errno = savedErrno;
}

extern "C" void OnStopDeadline(int) {
  if (deadlineDisarmed != 0 || deadlineSignal == 0) {
    return;
  }
  for (const DeadlineLine& line : DEADLINE_LINES) {
    if (line.signal == deadlineSignal) {
      ssize_t written = write(STDERR_FILENO, line.text, line.size);
      static_cast<void>(written);
    }
  }
  _exit(STOP_DEADLINE_EXIT_BASE + deadlineSignal);
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  // Neither handler runs inside another: the first signal's deadline is the one that counts.
  sigemptyset(&action.sa_mask);
  for (int blocked : {SIGTERM, SIGINT, SIGHUP, SIGALRM}) {
    sigaddset(&action.sa_mask, blocked);
  }
  // A wait for events or a file call is resumed; the pump sees the flag at its next pass.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignalHandlers() {
  if (installed) {
    return;
  }
  installed = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    Install(signal, OnStopSignal);
  }
  Install(SIGALRM, OnStopDeadline);
}

bool TakeStopRequest() {
  if (stopRequested == 0) {
    return false;
  }
  stopRequested = 0;
  return true;
}

void DisarmStopDeadline() { deadlineDisarmed = 1; }

}  // namespace platform
