// Win32-shaped windows and system pointers over SDL windows.
#include "platform/Win32Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/FloatTrapGuard.h"
#include "platform/GLWindow.h"
#include "platform/Win32WindowTable.h"

namespace platform {

// Window calls here work from two tables: this one maps a class name to its procedure, and
// Windows() maps a handle, which is the SDL_Window pointer itself, to its styles and procedure.
// RegisterClassExA fills the first, CreateWindowExA copies the procedure from it into a new window
// record, and the later calls look that record up before they touch SDL. Full screen is read from
// the record's extended style, and it decides how sizes and mouse points are converted.
std::map<std::string, WNDPROC>& WindowClasses() {
  static std::map<std::string, WNDPROC> classes;
  return classes;
}

// Entries are added by CreateWindowExA and erased by DestroyWindow. A std::map does not move its
// elements, so a WindowRecord pointer stays valid until its own window is erased.
std::map<HWND, WindowRecord>& Windows() {
  static std::map<HWND, WindowRecord> windows;
  return windows;
}

// Uses find rather than operator[], which would add an empty record for an unknown handle and make
// it look like a live window.
WindowRecord* FindWindowRecord(HWND window) {
  auto found = Windows().find(window);
  return found == Windows().end() ? nullptr : &found->second;
}

bool IsFullScreen(const WindowRecord& record) { return (record.exStyle & WS_EX_TOPMOST) != 0; }

// The letterbox of the 800x600 back buffer in a window of the given size: offset and shown size,
// in window points from the top left. The same rounding as the device's viewport.
static void Letterbox(int windowWidth, int windowHeight, int& left, int& top, int& shownWidth, int& shownHeight) {
  // A window with no positive size is treated like an exact 800x600 one: no bars and no scaling.
  if (windowWidth <= 0 || windowHeight <= 0 || (windowWidth == 800 && windowHeight == 600)) {
    left = top = 0;
    shownWidth = 800;
    shownHeight = 600;
    return;
  }
  // The smaller ratio lets both sides fit. For 1920x1080 it is min(2.4, 1.8) = 1.8, so 1440x1080
  // is shown with left = 240 and top = 0.
  double scale = std::min(windowWidth / 800.0, windowHeight / 600.0);
  shownWidth = static_cast<int>(800 * scale);
  shownHeight = static_cast<int>(600 * scale);
  left = (windowWidth - shownWidth) / 2;
  // The bottom bar is rounded down and the top takes the rest: 1280x1025 shows 1280x960, and the
  // 65 spare rows split into 32 below and 33 above.
  int bottom = (windowHeight - shownHeight) / 2;
  top = windowHeight - shownHeight - bottom;
}

// Removes the bar offset, then scales back to 800x600 units. In a 1920x1080 window the point (960,
// 540) gives (960 - 240) * 800 / 1440 = 400 and 540 * 600 / 1080 = 300.
POINT WindowToClient(int windowWidth, int windowHeight, int x, int y) {
  int left = 0, top = 0, shownWidth = 800, shownHeight = 600;
  Letterbox(windowWidth, windowHeight, left, top, shownWidth, shownHeight);
  long cx = static_cast<long>((x - left) * 800.0 / shownWidth);
  long cy = static_cast<long>((y - top) * 600.0 / shownHeight);
  if (x < left) {
    cx = 0;
  }
  if (y < top) {
    cy = 0;
  }
  // Points in the right or bottom bar end on the last column or row: x = 1700 in a 1920x1080
  // window gives 811, which becomes 799.
  return POINT{std::clamp(cx, 0L, 799L), std::clamp(cy, 0L, 599L)};
}

POINT MouseToClient(HWND window, int x, int y) {
  WindowRecord* record = FindWindowRecord(window);
  int width = 800, height = 600;
  SDL_GetWindowSize(reinterpret_cast<SDL_Window*>(window), &width, &height);
  // An unscaled window passes its points through unclamped, so a position outside the client area
  // keeps its negative or large value; the other cases go through the clamp.
  if (record != nullptr && !IsFullScreen(*record) && width == 800 && height == 600) {
    return POINT{x, y};
  }
  return WindowToClient(width, height, x, y);
}

}  // namespace platform

using platform::FindWindowRecord;
using platform::FloatTrapGuard;
using platform::WindowRecord;

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      platform::WindowClasses().count(windowClass->lpszClassName) != 0) {
    // A name already registered is refused, so the procedure of an existing class is not replaced.
    return 0;
  }
  platform::WindowClasses()[windowClass->lpszClassName] = windowClass->lpfnWndProc;
  return static_cast<ATOM>(platform::WindowClasses().size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  if (className == nullptr || platform::WindowClasses().count(className) == 0) {
    return FALSE;
  }
  // The class table does not count its windows, so each live record's class name is compared.
  for (const auto& window : platform::Windows()) {
    if (window.second.className == className) {
      return FALSE;
    }
  }
  platform::WindowClasses().erase(className);
  return TRUE;
}

// The position is ignored like the parent; SetWindowPos is the call that places the window.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int, int, int width, int height,
                     HWND, void*, HINSTANCE, void*) {
  if (className == nullptr || platform::WindowClasses().count(className) == 0) {
    return nullptr;
  }
  HWND window = platform::CreateGLWindow(title != nullptr ? title : "", width, height, false, true);
  if (window == nullptr) {
    return nullptr;
  }
  // The record must exist before the two SetWindowLongA calls, which return 0 and do nothing for a
  // handle without one.
  WindowRecord& record = platform::Windows()[window];
  record.className = className;
  record.procedure = platform::WindowClasses()[className];
  // The style goes in while the extended style is still 0, so the border is set as for a windowed
  // window before any switch to full screen. WS_VISIBLE in the style shows the window here.
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(style));
  SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  return window;
}

BOOL DestroyWindow(HWND window) {
  if (FindWindowRecord(window) == nullptr) {
    return FALSE;
  }
  // With the record gone first, a lookup during the destruction no longer finds the window, and a
  // second call for the handle returns FALSE.
  platform::Windows().erase(window);
  platform::DestroyGLWindow(window);
  return TRUE;
}

// A result of 0 can mean an unknown handle or index, but also a previous value of 0.
LONG SetWindowLongA(HWND window, int index, LONG value) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || (index != GWL_STYLE && index != GWL_EXSTYLE)) {
    return 0;
  }
  SDL_Window* sdlWindow = reinterpret_cast<SDL_Window*>(window);
  FloatTrapGuard guard;
  DWORD& field = index == GWL_STYLE ? record->style : record->exStyle;
  LONG previous = static_cast<LONG>(field);
  field = static_cast<DWORD>(value);
  if (index == GWL_EXSTYLE) {
    // The mode switches here, before the device is reset for it, so that the device sees the new size.
    SDL_SetWindowFullscreen(sdlWindow, platform::IsFullScreen(*record) ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  // Runs for either index: a caption bit changed during full screen is only stored, and is applied
  // here once WS_EX_TOPMOST is cleared.
  if (!platform::IsFullScreen(*record)) {
    SDL_SetWindowBordered(sdlWindow, (record->style & WS_CAPTION) != 0 ? SDL_TRUE : SDL_FALSE);
  }
  // Setting WS_VISIBLE shows the window, but clearing it here does not hide it; ShowWindow with
  // SW_HIDE does.
  if (index == GWL_STYLE && (record->style & WS_VISIBLE) != 0) {
    SDL_ShowWindow(sdlWindow);
  }
  return previous;
}

LONG GetWindowLongA(HWND window, int index) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || (index != GWL_STYLE && index != GWL_EXSTYLE)) {
    return 0;
  }
  return static_cast<LONG>(index == GWL_STYLE ? record->style : record->exStyle);
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) {
    return FALSE;
  }
  // In full screen the given place and size are dropped, not kept for later, and the call still
  // succeeds.
  if (!platform::IsFullScreen(*record)) {
    FloatTrapGuard guard;
    SDL_Window* sdlWindow = reinterpret_cast<SDL_Window*>(window);
    SDL_SetWindowSize(sdlWindow, width, height);
    SDL_SetWindowPosition(sdlWindow, x, y);
  }
  return TRUE;
}

BOOL ShowWindow(HWND window, int command) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) {
    return FALSE;
  }
  FloatTrapGuard guard;
  // Read from SDL before the change, since the result is the earlier visibility. Every command
  // except SW_HIDE shows the window.
  BOOL wasVisible = (SDL_GetWindowFlags(reinterpret_cast<SDL_Window*>(window)) & SDL_WINDOW_SHOWN) != 0;
  if (command == SW_HIDE) {
    SDL_HideWindow(reinterpret_cast<SDL_Window*>(window));
    record->style &= ~WS_VISIBLE;
  } else {
    SDL_ShowWindow(reinterpret_cast<SDL_Window*>(window));
    record->style |= WS_VISIBLE;
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND window) { return window == GetDesktopWindow() || FindWindowRecord(window) != nullptr; }

BOOL SetForegroundWindow(HWND window) {
  if (FindWindowRecord(window) == nullptr) {
    return FALSE;
  }
  FloatTrapGuard guard;
  SDL_RaiseWindow(reinterpret_cast<SDL_Window*>(window));
  return TRUE;
}

// Moves no input focus in SDL; the result only tells whether the handle is a known window.
HWND SetFocus(HWND window) { return FindWindowRecord(window) != nullptr ? window : nullptr; }

// The address of a static gives a non-null handle that no SDL window can share. It has no record,
// so calls such as GetClientRect return FALSE for it.
HWND GetDesktopWindow() {
  static char desktop;
  return reinterpret_cast<HWND>(&desktop);
}

BOOL GetClientRect(HWND window, RECT* rect) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || rect == nullptr) {
    return FALSE;
  }
  int width = 800, height = 600;
  if (!platform::IsFullScreen(*record)) {
    SDL_GetWindowSize(reinterpret_cast<SDL_Window*>(window), &width, &height);
  }
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

namespace {

// Moves the point by the window's position times sign; a full-screen window is the whole screen.
BOOL OffsetByWindowPosition(HWND window, POINT* point, int sign) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || point == nullptr) {
    return FALSE;
  }
  if (!platform::IsFullScreen(*record)) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(reinterpret_cast<SDL_Window*>(window), &x, &y);
    // With the window at (100, 50), client point (10, 20) becomes screen point (110, 70) for sign
    // 1, and sign -1 takes it back.
    point->x += sign * x;
    point->y += sign * y;
  }
  return TRUE;
}

}  // namespace

BOOL ClientToScreen(HWND window, POINT* point) { return OffsetByWindowPosition(window, point, 1); }

BOOL ScreenToClient(HWND window, POINT* point) { return OffsetByWindowPosition(window, point, -1); }

// Right and bottom are outside: a rectangle 0, 0, 800, 600 holds (799, 599) but not (800, 599).
BOOL PtInRect(const RECT* rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    return FALSE;
  }
  FloatTrapGuard guard;
  SDL_Window* focus = SDL_GetMouseFocus();
  int x = 0, y = 0;
  // No window of the program has the mouse, so there is no window position to add and the desktop
  // position is used.
  if (focus == nullptr) {
    SDL_GetGlobalMouseState(&x, &y);
    *point = POINT{x, y};
    return TRUE;
  }
  SDL_GetMouseState(&x, &y);
  HWND window = reinterpret_cast<HWND>(focus);
  WindowRecord* record = FindWindowRecord(window);
  if (record != nullptr && platform::IsFullScreen(*record)) {
    // The screen of a full-screen window is its 800x600 back buffer.
    *point = platform::MouseToClient(window, x, y);
    return TRUE;
  }
  // SDL's position is relative to the window, so adding the window's origin gives the screen point
  // that ScreenToClient undoes.
  int left = 0, top = 0;
  SDL_GetWindowPosition(focus, &left, &top);
  *point = POINT{left + x, top + y};
  return TRUE;
}

namespace {
int desktopWidthForTests = 0;
int desktopHeightForTests = 0;
}  // namespace

void platform::SetDesktopSizeForTests(int width, int height) {
  desktopWidthForTests = width;
  desktopHeightForTests = height;
}

BOOL EnumDisplaySettingsA(LPCSTR, DWORD mode, DEVMODEA* devMode) {
  if (mode != ENUM_CURRENT_SETTINGS || devMode == nullptr) {
    return FALSE;
  }
  // The width alone turns the override on, and the video is then not needed.
  if (desktopWidthForTests > 0) {
    devMode->dmPelsWidth = static_cast<DWORD>(desktopWidthForTests);
    devMode->dmPelsHeight = static_cast<DWORD>(desktopHeightForTests);
    return TRUE;
  }
  if (!platform::AcquireVideo()) {
    return FALSE;
  }
  FloatTrapGuard guard;
  SDL_DisplayMode desktop;
  bool read = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
  // Released before the result is tested, so a failed read also gives back what AcquireVideo took.
  platform::ReleaseVideo();
  if (!read) {
    return FALSE;
  }
  devMode->dmPelsWidth = static_cast<DWORD>(desktop.w);
  devMode->dmPelsHeight = static_cast<DWORD>(desktop.h);
  return TRUE;
}

// Null is enough for the icon and brush, as RegisterClassExA does not read those fields.
HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }

HBRUSH GetStockObject(int) { return nullptr; }

namespace {

int cursorDisplayCount = 0;

struct SystemPointer {
  LPCSTR name;
  SDL_SystemCursor shape;
  SDL_Cursor* cursor;  // made when first set with the video running; kept for the process
};

// An HCURSOR is the address of an entry here, so entries must stay in place while handles are in
// use.
SystemPointer systemPointers[] = {
    {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW, nullptr},
    {IDC_HAND, SDL_SYSTEM_CURSOR_HAND, nullptr},
    {IDC_NO, SDL_SYSTEM_CURSOR_NO, nullptr},
};

HCURSOR currentCursor = nullptr;

}  // namespace

int ShowCursor(BOOL show) {
  // Calls nest: two hides from 0 give -2, and two shows are needed before the pointer is visible
  // again.
  cursorDisplayCount += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    FloatTrapGuard guard;
    SDL_ShowCursor(cursorDisplayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  }
  return cursorDisplayCount;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  if (instance != nullptr) {
    return nullptr;
  }
  for (SystemPointer& pointer : systemPointers) {
    // The names are numbers cast to pointers, so they are compared as values; reading them as
    // strings would access an invalid address.
    if (pointer.name == name) {
      return reinterpret_cast<HCURSOR>(&pointer);
    }
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = currentCursor;
  currentCursor = cursor;
  // A null pointer is remembered but leaves SDL's shape as it was. Others must come from
  // LoadCursorA because of the cast below.
  if (cursor != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    FloatTrapGuard guard;
    SystemPointer* pointer = reinterpret_cast<SystemPointer*>(cursor);
    // If creation fails, the field stays null and the next SetCursor tries again.
    if (pointer->cursor == nullptr) {
      pointer->cursor = SDL_CreateSystemCursor(pointer->shape);
    }
    if (pointer->cursor != nullptr) {
      SDL_SetCursor(pointer->cursor);
    }
  }
  return previous;
}

HCURSOR GetCursor() { return currentCursor; }
