// Window: the program's one top-level window, its window procedure and the input record it feeds.
#pragma once

#include "core/Object.h"
#include "platform/Win32Window.h"

// The class name a second start looks for, with the title "Quenbor".
extern const char* const WINDOW_CLASS_NAME;

// Windowed: an 800 x 600 client area near the desktop's centre. Full screen: the whole display,
// forced when the desktop is smaller than 800 x 600. The window makes the render device for itself.
class Window : public virtual Interface {
 public:
  // Leaves by AssertionFailedException when the device cannot be made; the window is then
  // destroyed and its class unregistered.
  Window(HINSTANCE hInstance, int showCommand, bool fullScreen);
  ~Window() noexcept(false) override;

  bool IsFullscreen() const { return _isFullscreen; }
  // Whether the mouse lies in the client area (right and bottom edges excluded).
  bool IsMouseInClient() const;
  // Each does nothing when the window is already in that mode.
  void SwitchToFullscreen();
  void SwitchToWindowed();

  HWND GetHandle() const { return _hWnd; }

 private:
  // Windowed placement: the client area 800 x 600, centred on the given desktop size, or at the
  // left edge with the caption above the screen.
  void PlaceWindowed(int desktopWidth, int desktopHeight, bool captionAboveScreen);
  // Destroys the window and unregisters the class (at the end, or after a failed device set-up); boxes
  // shown afterwards have no owner.
  void DestroyAndUnregister();

  HINSTANCE _hInstance;
  HWND _hWnd;
  bool _isFullscreen;
  int _desktopWidth;   // the display mode when the window was made
  int _desktopHeight;
};

// The window procedure of the window class.
LRESULT WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the window procedure knows of the mouse, and its entries into the installed input receiver.
// Positions are in the game's screen units: origin at the lower left, y up.
struct WindowInput {
  int x;
  int y;
  bool isLeftDown;   // a left press was handed on and not yet released
  bool isRightDown;
  int wheelRest;     // wheel movement received but not yet handed on (less than one step of 120)

  // x, y: the client column and row.
  void MouseMove(int x, int y);
  // A negated virtual-key code (-255..-1) or a character code (0..255).
  void KeyPress(int code);
  void MouseWheel(int delta);
  // The button entries alternate strictly per button: a second press or a lone release does nothing.
  void LeftButtonDown();
  void LeftButtonUp();
  void LeftButtonDouble();
  void RightButtonDown();
  void RightButtonUp();
  void RightButtonDouble();
};

extern WindowInput windowInput;
