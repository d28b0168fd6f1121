// The stop signals: a flag set by the handler and read by the message pump.
#include "platform/StopSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t stopRequested = 0;
bool installed = false;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

void InstallStopSignalHandlers() {
  if (installed) {
    return;
  }
  installed = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // A wait for events or a file call is resumed; the pump sees the flag at its next pass.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    sigaction(signal, &action, nullptr);
  }
}

bool TakeStopRequest() {
  if (stopRequested == 0) {
    return false;
  }
  stopRequested = 0;
  return true;
}

}  // namespace platform
