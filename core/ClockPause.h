// ClockPause: while one lives, the game clock stands still; for the folders below the application.
#pragma once

namespace Core {

// Storage keeps the time of a save out of the next frame step without knowing the application:
// the application's layer installs the two calls, and with none installed (tools, tests of the
// lower folders) a pause does nothing. Pauses nest; each end matches the latest begin.
class ClockPause {
 public:
  ClockPause();
  ~ClockPause() noexcept(false);
  ClockPause(const ClockPause&) = delete;
  ClockPause& operator=(const ClockPause&) = delete;

  static void (*begin)();
  static void (*end)();
};

}  // namespace Core
