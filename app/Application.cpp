// The application: start-up order, the main loop, one turn of it, and the load-screen turn.
#include "app/Application.h"

#include "app/Controllers.h"
#include "app/Cursor.h"
#include "app/FrameClient.h"
#include "app/Image.h"
#include "app/LuaInterface.h"
#include "app/RenderDevice.h"
#include "app/ScriptMap.h"
#include "app/SoundSystem.h"
#include "app/Window.h"
#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/HtmlLog.h"
#include "platform/StopSignals.h"
#include "storage/PermanentGlobalLocalVariable.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"

// Builds the running program in the constructor, then drives it from Run until _running drops.
// Splash frames and game frames both go through ProcessFrame, while start.lua is covered by
// UpdateLoadScreen, which works only while _loading is set. Each turn takes one message or
// advances and draws the control tree, and the two kinds of turn share _timer, so a step runs from
// the last reading of the timer. The window procedure and the scripts steer the loop through the
// flags _running, _splashes, _paused and _needsRedraw.
Application* Core::appInstance = nullptr;

bool IsMessageBoxShowing() { return openMessageBoxCount > 0; }

namespace {

// The size of each of the two shared pixel buffers of image loading.
constexpr size_t PIXEL_BUFFER_SIZE = 4194304;

}  // namespace

Application::Application(HINSTANCE hInstance, int showCommand, bool fullScreen)
    : _hInstance(nullptr),
      _running(true),
      _needsRedraw(false),
      _screensaverMode(new PermanentVariable<Global, bool>("temp:ScreensaverMode")),
      _loading(false),
      _updateLoadScreenCallsVariable(new PermanentVariableOrDef<Global, int>("Number of UpdateLoadScreen calls", 1)),
      _updateLoadScreenCalls(0),
      _loadScreenUndrawn(-1.0f),
      _splashes(true),
      _paused(false),
      _isCursorCustom(new PermanentGlobalLocalVariable<bool>("isCursorCustom")),
      _timer(ObjectSmartPointer<Variable<bool>>(new PermanentVariableOrDef<Global, bool>("useSingleCore", false))),
      _timeScale(new PermanentVariableOrDef<Global, float>("temp:Time scale", 1.0f)) {
  TimePauser::ServeClockPauses();
  Timer::SeedRandom();
  Core::log.WriteColor("Application start!", "Green");
  ScriptMap::Open();
  RegisterLuaBindings();

  // Both buffers exist before anything below loads a picture, such as the four images of the
  // cursor.
  imageBuffer = new BYTE[PIXEL_BUFFER_SIZE];
  decodeBuffer = new BYTE[PIXEL_BUFFER_SIZE];
  // Published before the window and the scripts are created, so code they call can reach the
  // application; _window is still empty at this point.
  Core::appInstance = this;
  _hInstance = hInstance;
  _timer.Start();

  if (fullScreen) {
    bool failed = false;
    {
      AssertionCatchScope scope;
      try {
        _window = ObjectSmartPointer<Window>(new Window(hInstance, showCommand, true));
      } catch (const AssertionFailedException&) {
        // Only noted here: the windowed retry runs after the catch scope has ended, so a second
        // failure is not swallowed by this handler.
        failed = true;
      }
    }
    if (failed) {
      PermanentStorage::SetLocalBool("isFullScreen", false);
      _window = ObjectSmartPointer<Window>(new Window(hInstance, showCommand, false));
    }
  } else {
    _window = ObjectSmartPointer<Window>(new Window(hInstance, showCommand, false));
  }

  PermanentStorage::SetGlobalBool("temp:splashes", false);
  ScriptMap::RunFile("start0.lua");
  // The splash frames below update and draw the tree that the first script loads.
  if (!GetFrameClient().HasTree()) {
    ReportError(StartScriptWithoutTreeText("start0.lua"));
  }
  _cursor = ObjectSmartPointer<Cursor>(new Cursor());
  Sound::soundSystem.Init(_window->GetHandle());

  // A screensaver start draws the tree once and skips the splash loop, going straight to
  // start.lua.
  if (_screensaverMode->GetValue()) {
    _cursor->HideSystemCursor();
    Render::device.BeginScene();
    Render::device.Begin2D();
    DrawTree();
    Render::device.End2D();
    Render::device.EndScene();
  } else {
    _cursor->ShowSystemCursor();
    // The splash's first frame steps from here: the time the window, the splash pictures and the sound
    // took to set up would otherwise pass in that one step and skip the first picture's fade-in.
    _timer.Stop();
    _timer.Start();
    PermanentStorage::SetGlobalBool("temp:splashes", true);
    // Ends when the splash control clears _splashes or a quit message clears _running; noWait
    // keeps the frames coming without blocking on the queue.
    while (_running && _splashes) {
      ProcessFrame(true, true);
    }
    PermanentStorage::SetGlobalBool("temp:splashes", false);
  }

  // Quitting during the splashes skips start.lua. A quit while it runs does not interrupt it: the
  // script finishes, and Run then makes no frame.
  if (_running) {
    Assert(!_loading);
    _loading = true;
    ScriptMap::RunFile("start.lua");
    Assert(_loading);
    _loading = false;
    _updateLoadScreenCallsVariable->SetValue(_updateLoadScreenCalls);
  }
}

// Leaves Core::appInstance alone and does not start the timer. _splashes begins true, so
// Deactivate has no effect until a caller clears it. ProcessFrame must not be called on such an
// object, as it uses the cursor and the stored variables.
Application::Application(const ObjectSmartPointer<Variable<bool>>& useSingleCore)
    : _hInstance(nullptr),
      _running(true),
      _needsRedraw(false),
      _loading(false),
      _updateLoadScreenCalls(0),
      _loadScreenUndrawn(-1.0f),
      _splashes(true),
      _paused(false),
      _timer(useSingleCore) {
  TimePauser::ServeClockPauses();
}

// Declared noexcept(false) because a destructor is otherwise noexcept, and an exception leaving it
// would end the process. The global pointer is cleared last, and only if it points to this object.
Application::~Application() noexcept(false) {
  _timeScale = ObjectSmartPointer<Variable<float>>();
  _timer._useSingleCore = ObjectSmartPointer<Variable<bool>>();
  _isCursorCustom = ObjectSmartPointer<Variable<bool>>();
  _updateLoadScreenCallsVariable = ObjectSmartPointer<Variable<int>>();
  _cursor = ObjectSmartPointer<Cursor>();
  _screensaverMode = ObjectSmartPointer<Variable<bool>>();
  _window = ObjectSmartPointer<Window>();
  if (Core::appInstance == this) {
    Core::appInstance = nullptr;
  }
}

void Application::Run() {
  // Controllers added during start-up get their first update, with 0, before the first frame.
  Core::controllerManager.AcceptPending();
  GetFrameClient().BeginRun();
  while (_running) {
    ProcessFrame(false, false);
  }
  // From here the game closes by itself, saving as it goes; a stop signal no longer needs the deadline.
  platform::DisarmStopDeadline();
  _window = ObjectSmartPointer<Window>();
  _cursor->ShowSystemCursor();
}

bool Application::HandleOneMessage() {
  MSG msg;
  // The null window handle takes messages for any window of this thread and also WM_QUIT, which
  // belongs to no window.
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    return false;
  }
  HandleMessage(msg);
  return true;
}

void Application::HandleMessage(MSG& msg) {
  if (msg.message == WM_QUIT) {
    _running = false;
  } else {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Application::ProcessFrame(bool noWait, bool splashCursor) {
  // A pending redraw bypasses the queue once, so waiting messages cannot delay it. While the game
  // is paused this is the only way to a frame, as the branch below then always ends in a message.
  if (_needsRedraw) {
    _needsRedraw = false;
  } else {
    MSG msg;
    bool hasMessage;
    if (_paused && !noWait) {
      // Lives just for the blocking wait and is destroyed before the message is handled.
      TimePauser pauser;
      GetMessageA(&msg, nullptr, 0, 0);
      hasMessage = true;
    } else {
      hasMessage = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
    }
    if (hasMessage) {
      // Reset before dispatch, so a kind chosen during an earlier message does not outlast the
      // control that chose it.
      _cursor->ResetKind();
      HandleMessage(msg);
      return;
    }
  }

  if (Render::device.IsDeviceLost()) {
    return;
  }

  if (Core::controllerManager.HasPending()) {
    Core::controllerManager.AcceptPending();
  }
  // Reading and restarting together lets the time spent on updating, drawing and messages count in
  // the next step. With a time scale of 0.5, 0.02 s becomes a step of 0.01.
  float step = _timer.Stop() * _timeScale->GetValue();
  _timer.Start();
  Core::controllerManager.Update(step);
  Sound::soundSystem.Update(step);
  GetFrameClient().Update(step);
  // Accepts what the updates above added, so those controllers have had their update with 0 before
  // the tree is drawn.
  if (Core::controllerManager.HasPending()) {
    Core::controllerManager.AcceptPending();
  }

  Render::device.BeginScene();
  Render::device.Begin2D();
  DrawTree();
  // Drawn after the tree to lie on top of it, but before the paused overlay, which covers both.
  DrawCursor(splashCursor);
  if (_paused && !noWait) {
    DrawPausedOverlay();
  }
  Render::device.End2D();
  Render::device.EndScene();

  if (Core::controllerManager.HasPending()) {
    Core::controllerManager.AcceptPending();
  }
}

void Application::DrawTree() {
  // Ordinary transparency: at alpha 0.25 a pixel becomes a quarter new colour and three quarters
  // what was there.
  Render::device._d3dDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  Render::device._d3dDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  Render::device._d3dDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  GetFrameClient().Draw();
}

void Application::DrawCursor(bool splashCursor) {
  if (_screensaverMode->GetValue()) {
    _cursor->HideSystemCursor();
  } else if (splashCursor) {
    if (_window->IsFullscreen()) {
      _cursor->HideSystemCursor();
    } else {
      _cursor->ShowSystemCursor();
    }
  } else if (_isCursorCustom->GetValue() && (_window->IsFullscreen() || _window->IsMouseInClient())) {
    _cursor->Draw(windowInput.x, windowInput.y);
  } else {
    // Also reached with a custom cursor when a windowed game's mouse is outside the client area,
    // where the arrow is shown.
    _cursor->SetSystemCursor(_window->IsMouseInClient());
  }
}

void Application::DrawPausedOverlay() {
  Render::device._d3dDevice->SetTexture(0, nullptr);
  Render::device.PushColor(Color(0, 0, 0, 255));
  Render::device.PushAlpha(0.5f);
  Render::device.DrawRect(0, 0, 800, 600);
  Render::device.PopAlpha();
  Render::device.PopColor();
  // The texture was unbound directly on the Direct3D device for a plain rectangle, so the last one
  // is bound again the same way.
  Render::device._d3dDevice->SetTexture(0, Render::device.GetLastTexture());
  Render::device.SetCurrentFont("boom");
  Render::device.PrintString(400, 300, GetFrameClient().PausedText(), 1.0f, 2, true);
}

void Application::UpdateLoadScreen() {
  if (!_loading) {
    return;
  }
  Assert(_updateLoadScreenCalls >= 0);
  ++_updateLoadScreenCalls;
  Assert(_updateLoadScreenCalls > 0);
  // A message uses up the turn before the timer is read, so its time falls into the next step.
  if (HandleOneMessage()) {
    return;
  }
  // Not multiplied by the time scale; controllers and sound are not advanced here either.
  float step = _timer.Stop();
  _timer.Start();
  GetFrameClient().Update(step);
  if (_loadScreenUndrawn >= 0.0f) {
    _loadScreenUndrawn += step;
    // With steps of 0.01 s the sum reaches 0.01, 0.02 and 0.03 without drawing, and 0.04 passes
    // 1/30 on the fourth turn. The initial -1 skips this test, so the first such turn draws.
    if (_loadScreenUndrawn < LOAD_SCREEN_FRAME_SECONDS) {
      return;
    }
  }
  _loadScreenUndrawn = 0.0f;
  Render::device.BeginScene();
  Render::device.Begin2D();
  DrawTree();
  Render::device.End2D();
  Render::device.EndScene();
}

void Application::Deactivate() {
  // Testing _paused keeps one Pause for one Resume when deactivation is reported twice.
  if (!_paused && !_splashes) {
    Sound::soundSystem.Pause();
    _paused = true;
  }
}

void Application::Activate() {
  if (_paused) {
    Sound::soundSystem.Resume();
    _paused = false;
  }
}
