// Application: the one object that owns the running program, and the global pointer to it.
#pragma once

#include "app/Timer.h"
#include "core/ObjectSmartPointer.h"
#include "platform/Win32Window.h"
#include "storage/Variable.h"

class Window;
class Cursor;

// Brings the engine up in a fixed order, runs the only loop of the program and turns each pass of
// it into either one window message or one whole frame. Everything happens on one thread.
class Application : public virtual Interface {
 public:
  // The window is full screen when fullScreen is true, unless that fails: then it is windowed and
  // the active player's "isFullScreen" is stored false.
  Application(HINSTANCE hInstance, int showCommand, bool fullScreen);
  // An application with its flags and its frame timer only: no window, scripts, cursor or sound,
  // and none of the stored variables. For the code that reads the flags and the timer without a
  // running game (the unit tests of the timer, the window procedure, the scripts and the controls).
  // useSingleCore: the setting the timer is given.
  explicit Application(const ObjectSmartPointer<Variable<bool>>& useSingleCore);
  // Releases the members in reverse order of construction; the two pixel buffers stay.
  ~Application() noexcept(false) override;

  // The main loop: frames until _running drops, then the window is released.
  void Run();
  // One turn: one window message, or else one frame. noWait never blocks on the queue and never
  // draws the paused overlay; splashCursor applies the splash screens' system cursor rule.
  void ProcessFrame(bool noWait, bool splashCursor);
  // One turn for loading code; does nothing unless _loading. Every turn handles a message or updates
  // the tree; the tree is drawn and presented on the first turn and then once a turn brings the time
  // since the last drawing to LOAD_SCREEN_FRAME_SECONDS, since a software rasteriser drawing a whole
  // screen for each of many small resources would take longer than loading them.
  void UpdateLoadScreen();
  static constexpr float LOAD_SCREEN_FRAME_SECONDS = 1.0f / 30.0f;
  // The window lost activation: pauses the sound and the game, except while the splashes run.
  void Deactivate();
  // The window regained activation: resumes what Deactivate paused.
  void Activate();
  WeakObjectSmartPointer<Window> GetWindow() const { return _window; }

  ObjectSmartPointer<Window> _window;
  HINSTANCE _hInstance;
  bool _running;      // cleared by a close request, a quit message or "CloseApplication"
  bool _needsRedraw;  // set by a paint request; the next turn draws a frame without reading a message
  ObjectSmartPointer<Variable<bool>> _screensaverMode;  // "temp:ScreensaverMode"
  ObjectSmartPointer<Cursor> _cursor;
  bool _loading;  // true only while "start.lua" runs
  // Receives _updateLoadScreenCalls after loading; the next start's progress display reads it.
  ObjectSmartPointer<Variable<int>> _updateLoadScreenCallsVariable;
  int _updateLoadScreenCalls;  // turns made by UpdateLoadScreen
  // Seconds of load-screen turns since the load screen was last drawn; below 0 until it first is.
  float _loadScreenUndrawn;
  bool _splashes;              // the splash screens are running; the splash control clears it
  bool _paused;                // the window is inactive and the game is paused
  ObjectSmartPointer<Variable<bool>> _isCursorCustom;  // drawn cursor or system cursor
  Timer _timer;                                        // measures the frame step
  ObjectSmartPointer<Variable<float>> _timeScale;      // multiplies every frame step

 private:
  // Reads one message without waiting and handles it; false when the queue was empty.
  bool HandleOneMessage();
  // A quit message ends the loop; any other goes to the window procedure.
  void HandleMessage(MSG& msg);
  // The frame's drawing of the control tree between the scene's begin and its 2D set-up's end.
  void DrawTree();
  void DrawCursor(bool splashCursor);
  void DrawPausedOverlay();
};

namespace Core {
// The one Application; null until it is constructed (and always in tools and unit tests).
extern Application* appInstance;
}  // namespace Core

// Whether a message box is open right now; the window procedure then passes every message on untouched.
bool IsMessageBoxShowing();
