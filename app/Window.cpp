// The window: creation with its render device, the two modes, the window procedure and the input entries.
#include "app/Window.h"

#include "app/Application.h"
#include "app/InputReceiver.h"
#include "app/Message.h"
#include "app/RenderDevice.h"
#include "core/AssertionFailed.h"
#include "core/Int.h"
#include "storage/PermanentStorage.h"

// Registration, creation and unregistration must all use this same name.
const char* const WINDOW_CLASS_NAME = "QuenborWindow";

// The one input state of the program: pointer position, buttons held and wheel remainder.
// WindowProc feeds it, and it passes events on to the receiver.
WindowInput windowInput = {};

namespace {

// Has no sizing frame and no maximise box, so the user cannot change the 800x600 client area by
// dragging.
constexpr DWORD WINDOWED_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The name the failure texts use.
BOOL UnregisterClass(const char* className, HINSTANCE hInstance) { return UnregisterClassA(className, hInstance); }

void ReadDisplayMode(int& width, int& height) {
  DEVMODEA mode = {};
  EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode);
  width = static_cast<int>(mode.dmPelsWidth);
  height = static_cast<int>(mode.dmPelsHeight);
}

void SendScreensaverDone() {
  InputReceiver* receiver = GetInputReceiver();
  if (receiver != nullptr) {
    receiver->SendMessage("post:lua:GameFunc", "Screen saver done");
  }
}

// Reads the flag that WinMain stores before it creates the Application.
bool IsScreensaverMode() { return PermanentStorage::GetGlobalBool("temp:ScreensaverMode"); }

}  // namespace

// The order matters: the class before the window, the window before the device that draws into it,
// and showing last. Windows already calls WindowProc while CreateWindowExA runs.
Window::Window(HINSTANCE hInstance, int showCommand, bool fullScreen)
    : _hInstance(hInstance), _hWnd(nullptr), _isFullscreen(fullScreen), _desktopWidth(0), _desktopHeight(0) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // Without CS_DBLCLKS the double-click messages that WindowProc handles would not arrive.
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = hInstance;
  windowClass.hIcon = LoadIconA(hInstance, MAKEINTRESOURCEA(102));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
  windowClass.lpszClassName = WINDOW_CLASS_NAME;
  RegisterClassExA(&windowClass);

  ReadDisplayMode(_desktopWidth, _desktopHeight);
  // A desktop smaller than 800x600 cannot hold the windowed form, so full screen is used whatever
  // the caller asked.
  if (_desktopWidth < 800 || _desktopHeight < 600) {
    _isFullscreen = true;
  }
  DWORD exStyle = _isFullscreen ? WS_EX_TOPMOST : 0;
  DWORD style = _isFullscreen ? 0 : WINDOWED_STYLE;
  _hWnd = CreateWindowExA(exStyle, WINDOW_CLASS_NAME, "Quenbor", style, 0, 0, 800, 600, GetDesktopWindow(), nullptr,
                          hInstance, nullptr);
  SetMessageBoxOwner(_hWnd);
  if (_isFullscreen) {
    // A window created with style 0 is an overlapped one and gets a caption from the system.
    // Clearing the style afterwards removes it, and SWP_FRAMECHANGED makes the new frame take
    // effect.
    SetWindowLongA(_hWnd, GWL_STYLE, 0);
    SetWindowLongA(_hWnd, GWL_EXSTYLE, static_cast<LONG>(WS_EX_TOPMOST));
    SetWindowPos(_hWnd, HWND_TOPMOST, 0, 0, 800, 600, SWP_FRAMECHANGED);
  } else {
    PlaceWindowed(_desktopWidth, _desktopHeight, _desktopWidth == 800);
  }
  try {
    // Within this scope a failed check arrives as an exception. The destructor does not run for a
    // half-built object, so the window and class are released by hand before the exception goes
    // on.
    AssertionCatchScope scope;
    Render::device.Create(_hWnd, _isFullscreen);
  } catch (const AssertionFailedException&) {
    DestroyAndUnregister();
    throw;
  }
  ShowWindow(_hWnd, showCommand);
  SetForegroundWindow(_hWnd);
  SetFocus(_hWnd);
  UpdateWindow(_hWnd);
}

Window::~Window() noexcept(false) { DestroyAndUnregister(); }

// The window goes before its class, because a class with a living window cannot be unregistered.
// The message box owner is cleared first, and only if it is this window.
void Window::DestroyAndUnregister() {
  HWND hWnd = _hWnd;
  HINSTANCE hInstance = _hInstance;
  if (messageBoxOwner == hWnd) {
    SetMessageBoxOwner(nullptr);
  }
  // A window the system could not make leaves only the device's own report.
  if (hWnd != nullptr) {
    Assert(DestroyWindow(hWnd));
  }
  Assert(UnregisterClass(WINDOW_CLASS_NAME, hInstance));
}

// Sizes the window so that its client area is 800x600. The caller must have given it an outer size
// of 800x600 with the caption style, as the frame is measured from what the client area lacks. A
// client of 794x571 lacks 6 and 29, so the outer size becomes 806x629; on a 1024x768 desktop it is
// placed at 512 - 397 = 115 and 384 - 285 = 99.
void Window::PlaceWindowed(int desktopWidth, int desktopHeight, bool captionAboveScreen) {
  RECT client = {};
  GetClientRect(_hWnd, &client);
  int clientWidth = static_cast<int>(client.right - client.left);
  int clientHeight = static_cast<int>(client.bottom - client.top);
  int extraWidth = 800 - clientWidth;
  int extraHeight = 600 - clientHeight;
  SetWindowLongA(_hWnd, GWL_STYLE, static_cast<LONG>(WINDOWED_STYLE));
  SetWindowLongA(_hWnd, GWL_EXSTYLE, 0);
  int x = desktopWidth / 2 - clientWidth / 2;
  int y = desktopHeight / 2 - clientHeight / 2;
  if (captionAboveScreen) {
    // On a desktop exactly 800 wide the caption and the upper frame lie above the top of the screen.
    x = 0;
    // With 29 extra rows the window runs from -29 to 600, so its lower edge meets row 600.
    y = -extraHeight;
  }
  SetWindowPos(_hWnd, HWND_NOTOPMOST, x, y, 800 + extraWidth, 600 + extraHeight, SWP_FRAMECHANGED);
}

// An unreadable cursor position counts as outside. PtInRect leaves out the right and bottom edges:
// in an 800 wide client x = 799 is inside and 800 is not.
bool Window::IsMouseInClient() const {
  HWND hWnd = _hWnd;
  POINT cur = {};
  if (!GetCursorPos(&cur)) {
    return false;
  }
  Assert(ScreenToClient(hWnd, &cur));
  RECT rect = {};
  Assert(GetClientRect(hWnd, &rect));
  return PtInRect(&rect, cur) != FALSE;
}

void Window::SwitchToFullscreen() {
  if (_isFullscreen) {
    return;
  }
  _isFullscreen = true;
  SetFocus(_hWnd);
  // SetWindowLongA replaces the whole style, so WS_VISIBLE has to be given again or the window
  // would lose it.
  SetWindowLongA(_hWnd, GWL_STYLE, static_cast<LONG>(WS_VISIBLE));
  SetWindowLongA(_hWnd, GWL_EXSTYLE, static_cast<LONG>(WS_EX_TOPMOST));
  SetFocus(_hWnd);
  SetForegroundWindow(_hWnd);
  // The device changes mode after the styles are set and before the final placement;
  // SwitchToWindowed keeps the same order.
  Render::device.SetWindowed(false);
  SetWindowPos(_hWnd, HWND_TOPMOST, 0, 0, 800, 600, SWP_FRAMECHANGED);
  UpdateWindow(_hWnd);
}

void Window::SwitchToWindowed() {
  if (!_isFullscreen) {
    return;
  }
  _isFullscreen = false;
  SetWindowLongA(_hWnd, GWL_STYLE, static_cast<LONG>(WS_VISIBLE | WINDOWED_STYLE));
  SetWindowLongA(_hWnd, GWL_EXSTYLE, 0);
  // A provisional place; the 800x600 outer size is what PlaceWindowed measures the frame against.
  SetWindowPos(_hWnd, HWND_NOTOPMOST, 150, 150, 800, 600, SWP_FRAMECHANGED);
  ShowWindow(_hWnd, SW_SHOWNORMAL);
  SetForegroundWindow(_hWnd);
  SetFocus(_hWnd);
  UpdateWindow(_hWnd);
  Render::device.SetWindowed(true);
  UpdateWindow(GetDesktopWindow());
  // The centre comes from the mode the window was made in, the caption rule from the current one.
  int currentWidth = 0, currentHeight = 0;
  // Read after the device has switched, so that the width is that of the mode now in force.
  ReadDisplayMode(currentWidth, currentHeight);
  PlaceWindowed(_desktopWidth, _desktopHeight, currentWidth == 800);
  UpdateWindow(_hWnd);
}

// While a message box shows, everything takes the default path, so neither input nor activation
// reaches the game.
LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMessageBoxShowing()) {
    return DefWindowProcA(hWnd, message, wParam, lParam);
  }
  // Null while no application is registered, yet messages can arrive then; hence the checks below.
  Application* application = Core::appInstance;
  switch (message) {
    case WM_ACTIVATE: {
      WORD state = LOWORD(wParam);
      if (state == WA_ACTIVE || state == WA_CLICKACTIVE) {
        // A nonzero high word means the window is minimised; being activated in that state does
        // not wake the game.
        if (HIWORD(wParam) == 0 && application != nullptr) {
          application->Activate();
        }
      } else if (state == WA_INACTIVE) {
        if (application != nullptr) {
          application->Deactivate();
        }
      } else {
        ReportError("Invalid WM_ACTIVATE parameter " + Int::ToString(state));
      }
      return DefWindowProcA(hWnd, message, wParam, lParam);
    }
    // The drawing is left to the application. The default procedure validates the region; without
    // it Windows would keep sending WM_PAINT.
    case WM_PAINT:
      if (application != nullptr) {
        application->_needsRedraw = true;
      }
      return DefWindowProcA(hWnd, message, wParam, lParam);
    // Only asks the application to stop. The default procedure is not called because it would
    // destroy the window at once, while the destructor still needs it.
    case WM_CLOSE:
      if (application != nullptr) {
        application->_running = false;
      }
      return 0;
    // Key codes are passed on negated and characters positive, so the two cannot be confused: the
    // left arrow, code 37, arrives as -37, the character '%' as 37.
    case WM_KEYDOWN:
      if (IsScreensaverMode()) {
        SendScreensaverDone();
      } else if (wParam >= 1 && wParam <= 255) {
        // A code outside 1..255 is no key the control tree knows: it is dropped.
        windowInput.KeyPress(-static_cast<int>(wParam));
      }
      return 0;
    case WM_KEYUP:
      return 0;
    case WM_CHAR:
      if (wParam <= 255) {
        windowInput.KeyPress(static_cast<int>(wParam));
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (IsScreensaverMode()) {
        SendScreensaverDone();
      } else if (wParam == VK_RETURN) {
        // Alt+Enter only flips the stored setting; no mode is switched here.
        PermanentStorage::SetLocalBool("isFullScreen", !PermanentStorage::GetLocalBool("isFullScreen"));
      }
      // The default handling must still follow, as it turns Alt+F4 into WM_CLOSE.
      return DefWindowProcA(hWnd, message, wParam, lParam);
    case WM_MOUSEMOVE: {
      POINT point = {LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))};
      // The topmost style marks full screen, where the point is converted to screen coordinates.
      if ((static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0) {
        ClientToScreen(hWnd, &point);
      }
      windowInput.MouseMove(static_cast<int>(point.x), static_cast<int>(point.y));
      return 0;
    }
    case WM_LBUTTONDOWN: windowInput.LeftButtonDown(); return 0;
    case WM_LBUTTONUP: windowInput.LeftButtonUp(); return 0;
    case WM_LBUTTONDBLCLK: windowInput.LeftButtonDouble(); return 0;
    case WM_RBUTTONDOWN: windowInput.RightButtonDown(); return 0;
    case WM_RBUTTONUP: windowInput.RightButtonUp(); return 0;
    case WM_RBUTTONDBLCLK: windowInput.RightButtonDouble(); return 0;
    case WM_MOUSEWHEEL:
      // Turns with Shift or Ctrl held are ignored and leave the wheel remainder as it was.
      if ((LOWORD(wParam) & (MK_SHIFT | MK_CONTROL)) != 0) {
        return 1;
      }
      // The cast to 16 signed bits keeps the direction: 0xFF88 becomes -120.
      windowInput.MouseWheel(static_cast<int16_t>(HIWORD(wParam)));
      return 0;
    default:
      return DefWindowProcA(hWnd, message, wParam, lParam);
  }
}

namespace {

// Hands one call to the receiver; input before the program installs one has nowhere to go.
template <class Call>
void ToReceiver(Call call) {
  // Looked up on each call, so no pointer to a replaced receiver is kept.
  InputReceiver* receiver = GetInputReceiver();
  if (receiver != nullptr) {
    call(*receiver);
  }
}

}  // namespace

// Stores the position even without a receiver, because the button events report this one and not
// their own. The y axis is turned upward: client row 0 becomes 599, row 599 becomes 0.
void WindowInput::MouseMove(int clientX, int clientY) {
  x = clientX;
  y = 599 - clientY;
  ToReceiver([&](InputReceiver& receiver) { receiver.MouseMove(x, y); });
}

void WindowInput::KeyPress(int code) {
  ToReceiver([&](InputReceiver& receiver) { receiver.KeyPress(code); });
}

// Collects partial turns until a full WHEEL_DELTA (120) is reached. Three turns of 50 make 150:
// one step with true is sent and 30 stays for the next turn. Negative turns work alike with false,
// and one large turn can send several steps.
void WindowInput::MouseWheel(int delta) {
  wheelRest += delta;
  while (wheelRest >= WHEEL_DELTA) {
    ToReceiver([&](InputReceiver& receiver) { receiver.MouseWheel(true); });
    wheelRest -= WHEEL_DELTA;
  }
  while (wheelRest <= -WHEEL_DELTA) {
    ToReceiver([&](InputReceiver& receiver) { receiver.MouseWheel(false); });
    wheelRest += WHEEL_DELTA;
  }
}

// The flag keeps presses and releases paired: a second press without a release between them is
// dropped.
void WindowInput::LeftButtonDown() {
  if (!isLeftDown) {
    isLeftDown = true;
    ToReceiver([&](InputReceiver& receiver) { receiver.MouseDown(x, y); });
  }
}

// Windows sends this in place of the second press, so it sets the flag too; otherwise the release
// that follows would be dropped.
void WindowInput::LeftButtonDouble() {
  if (!isLeftDown) {
    isLeftDown = true;
    ToReceiver([&](InputReceiver& receiver) { receiver.MouseDoubleClick(x, y); });
  }
}

// A release whose press did not come to this window is not reported.
void WindowInput::LeftButtonUp() {
  if (isLeftDown) {
    isLeftDown = false;
    ToReceiver([&](InputReceiver& receiver) { receiver.MouseUp(x, y); });
  }
}

// The right button has its own flag, so both buttons can be held at once.
void WindowInput::RightButtonDown() {
  if (!isRightDown) {
    isRightDown = true;
    ToReceiver([&](InputReceiver& receiver) { receiver.RightButtonDown(x, y); });
  }
}

void WindowInput::RightButtonDouble() {
  if (!isRightDown) {
    isRightDown = true;
    ToReceiver([&](InputReceiver& receiver) { receiver.RightButtonDouble(x, y); });
  }
}

// Clears the flag before the receiver is called, so the state is already up to date if the
// receiver causes further input.
void WindowInput::RightButtonUp() {
  if (isRightDown) {
    isRightDown = false;
    ToReceiver([&](InputReceiver& receiver) { receiver.RightButtonUp(x, y); });
  }
}
