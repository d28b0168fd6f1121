// Message boxes: SDL's simple box on a display, stderr everywhere else.
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// A message goes to stderr or to an SDL box, and the choice is made afresh at each call from the
// forced flag and the environment. A box that SDL cannot show falls back to the same stderr line,
// and the caller gets IDOK either way.
bool forcedHeadless = false;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}
}  // namespace

namespace platform {

void SetHeadlessMessageBoxes(bool headless) { forcedHeadless = headless; }

bool AreMessageBoxesHeadless() {
  if (forcedHeadless || IsSet("CI")) {
    return true;
  }
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return true;
  }
  return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
}

}  // namespace platform

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
  if (platform::AreMessageBoxesHeadless()) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    return IDOK;
  }
  Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
  // The icon is a number in bits 4 to 7, not a set of flags: a warning, 0x30, also contains the
  // error's bit 0x10, so the masked value is compared whole.
  if ((type & 0xF0) == MB_ICONERROR) {
    flags = SDL_MESSAGEBOX_ERROR;
  } else if ((type & 0xF0) == MB_ICONWARNING) {
    flags = SDL_MESSAGEBOX_WARNING;
  }
  if (SDL_ShowSimpleMessageBox(flags, caption, text, reinterpret_cast<SDL_Window*>(owner)) != 0) {
    // No way to show it: keep the report visible on stderr.
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
  return IDOK;
}
