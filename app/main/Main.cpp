// The game's entry point: hands the C run time's arguments to WinMain.
#include "app/WinMain.h"
#include "controls/ControlLibraryRegistration.h"
#include "game/GameControlRegistration.h"
#include "platform/StopSignals.h"
#include "platform/Win32Profile.h"

namespace {

// The show command of a normally opened window.
constexpr int SHOW_NORMAL = 1;

}  // namespace

int main(int argc, char** argv) {
  // The control factory knows the framework's classes; the libraries above it enter theirs.
  RegisterControlLibrary();
  RegisterGameControls();
  // The screensaver's path is found from the program's own name, as the system passes it.
  __argc = argc;
  __argv = argv;
  // A logout or shutdown closes the game as its close box does, so that the session is saved.
  platform::InstallStopSignalHandlers();
  return WinMain(nullptr, SHOW_NORMAL, argc, argv);
}
