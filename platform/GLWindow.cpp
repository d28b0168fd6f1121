// The SDL window that an OpenGL device draws into.
#include "platform/GLWindow.h"

#include <SDL.h>

#include "platform/FloatTrapGuard.h"

namespace platform {

// SDL counts the starts of its video subsystem, and the code here keeps that count balanced: a
// window takes one start when it is created and gives it back when it is destroyed or cannot be
// opened. A separate holder of AcquireVideo can therefore outlive a window, or the reverse, and
// video stops with the last of them. Calls that start, use or stop video run with floating-point
// traps masked.
bool AcquireVideo() {
  FloatTrapGuard guard;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void ReleaseVideo() {
  FloatTrapGuard guard;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

HWND CreateGLWindow(const char* title, int width, int height, bool fullScreen, bool hidden) {
  if (!AcquireVideo()) {
    return nullptr;
  }
  FloatTrapGuard guard;
  // SDL reads these attributes when it creates the window, so they have to be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | (hidden ? SDL_WINDOW_HIDDEN : 0);
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (window == nullptr) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return reinterpret_cast<HWND>(window);
}

void DestroyGLWindow(HWND window) {
  if (window == nullptr) {
    return;
  }
  FloatTrapGuard guard;
  SDL_DestroyWindow(reinterpret_cast<SDL_Window*>(window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* GetVideoDriverName() {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

}  // namespace platform
