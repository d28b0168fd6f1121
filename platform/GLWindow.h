// The SDL window that an OpenGL device draws into; the engine's window (Win32Window.h) is made with it.
#pragma once

#include "platform/Win32Types.h"

namespace platform {

// Opens a centred window (or a desktop-sized full-screen one) ready for an OpenGL 2.1 compatibility
// context with a 16-bit depth buffer. The handle is the SDL window; null when it cannot be made.
// A hidden window shows with ShowWindow.
HWND CreateGLWindow(const char* title, int width, int height, bool fullScreen, bool hidden = false);
void DestroyGLWindow(HWND window);

// The SDL video driver in use ("offscreen" in tests), or "" before any window or device exists.
const char* GetVideoDriverName();

// Holds SDL's video subsystem for as long as the owner lives; false when it cannot start.
bool AcquireVideo();
void ReleaseVideo();

}  // namespace platform
