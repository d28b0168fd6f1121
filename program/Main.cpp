// The game's entry point: wires the layers together and hands the C run time's arguments to WinMain.
#include "app/WinMain.h"
#include "platform/HeapThresholds.h"
#include "platform/StopSignals.h"
#include "platform/Win32Profile.h"
#include "program/ProgramSetup.h"

namespace {

// The show command of a normally opened window.
constexpr int SHOW_NORMAL = 1;

}  // namespace

int main(int argc, char** argv) {
  platform::FixHeapThresholds();
  // The screensaver's path is found from the program's own name, as the system passes it.
  __argc = argc;
  __argv = argv;
  // A logout or shutdown closes the game as its close box does, so that the session is saved.
  platform::InstallStopSignalHandlers();
  InstallProgram();
  return WinMain(nullptr, SHOW_NORMAL, argc, argv);
}
