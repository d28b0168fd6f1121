// Application: the one object that owns the running program, and the global pointer to it.
#pragma once

#include "app/Timer.h"

// Only the members that other parts of the engine already rely on are declared so far: the flags
// that the window procedure, the timer's pauser and the loaders read or set, and the frame timer.
class Application {
 public:
  // useSingleCore: the stored "useSingleCore" setting that the timer is given.
  explicit Application(const ObjectSmartPointer<Variable<bool>>& useSingleCore);
  Application(HINSTANCE instance, int showCommand, bool fullScreen);
  void Run();

  // One turn for loading code; does nothing unless _loading.
  void UpdateLoadScreen();
  // The window lost activation: pauses the sound and the game, except while the splashes run.
  void Deactivate();
  // The window regained activation: resumes what Deactivate paused.
  void Activate();

  bool _running;      // cleared by a close request; ends the frame loop
  bool _needsRedraw;  // set by a paint request; the next turn draws a frame without reading a message
  bool _loading;      // true only while "start.lua" runs
  bool _splashes;     // the splash screens are running
  bool _paused;       // the window is inactive and the game is paused
  Timer _timer;       // measures the frame step
};

// Whether a message box is open right now; the window procedure then passes every message on untouched.
bool IsMessageBoxShowing();

namespace Core {
// The one Application; null until it is constructed (and always in tools and unit tests).
extern Application* appInstance;
}  // namespace Core
