// Win32-shaped message boxes over SDL, with a headless mode for tests and machines without a display.
#pragma once

#include "platform/Win32Types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

// Shows a modal box and returns the button pressed. Headless, it writes "caption: text" to stderr
// and returns IDOK at once: a real box under a virtual display would wait forever.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

namespace platform {

// Forces the headless behaviour (set by every test program).
void SetHeadlessMessageBoxes(bool headless);

// True when boxes go to stderr: forced, CI set, or no display to show them on.
bool AreMessageBoxesHeadless();

}  // namespace platform
