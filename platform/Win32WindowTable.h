// The platform's own table of windows and classes, shared by the window calls and the message queue.
#pragma once

#include <map>
#include <string>

#include "platform/Win32Window.h"

namespace platform {

struct WindowRecord {
  std::string className;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
};

std::map<std::string, WNDPROC>& WindowClasses();
std::map<HWND, WindowRecord>& Windows();
// Null for a handle that is not a live window of ours.
WindowRecord* FindWindowRecord(HWND window);
bool IsFullScreen(const WindowRecord& record);
// A mouse position in window points as a client point of the window (letterboxed when its size is not 800x600).
POINT MouseToClient(HWND window, int x, int y);

}  // namespace platform
