// The Win32-shaped message queue: SDL's events become messages with Win32's values for the window procedure.
#include <SDL.h>

#include <deque>

#include "platform/CodePage1251.h"
#include "platform/FloatTrapGuard.h"
#include "platform/StopSignals.h"
#include "platform/TestDriver.h"
#include "platform/Win32Window.h"
#include "platform/Win32WindowTable.h"

namespace platform {

namespace {

// Turns SDL's input and window events into Win32-style messages and serves them to a Win32-style
// message loop through one process-wide queue. Peeking pumps SDL first: every waiting event goes
// through the translator for its kind, which appends messages at the back, and the caller then
// gets the one at the front. The blocking call repeats that peek until something arrives.
// Dispatching calls the window's procedure directly, without the queue. The queue has no lock, so
// its users must share one thread.
std::deque<MSG>& Queue() {
  static std::deque<MSG> queue;
  return queue;
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue().push_back(MSG{window, message, wParam, lParam});
}

// The virtual-key code of a key by its place on the keyboard (as Win32's codes for letters do not
// follow the layout's letters); 0 for a key without one.
int VirtualKey(SDL_Scancode code) {
  // These ranges rely on SDL numbering the keys of each run consecutively: SDL_SCANCODE_C is 2
  // after A and gives 'C'. SDL places 0 after 9, on the main row and on the keypad, so both zeros
  // are handled in the switch.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return 'A' + (code - SDL_SCANCODE_A);
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return '1' + (code - SDL_SCANCODE_1);
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return VK_F1 + (code - SDL_SCANCODE_F1);
  }
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    return 0x61 + (code - SDL_SCANCODE_KP_1);
  }
  switch (code) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    // Left and right modifiers share one code, so a window procedure cannot tell them apart by
    // wParam.
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_LGUI: return 0x5B;
    case SDL_SCANCODE_RGUI: return 0x5C;
    case SDL_SCANCODE_APPLICATION: return 0x5D;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    case SDL_SCANCODE_KP_COMMA: return 0x6C;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x90;
    case SDL_SCANCODE_SCROLLLOCK: return 0x91;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    default: return 0;
  }
}

// An HWND here is the SDL_Window pointer itself. The table lookup turns a window that has no
// record into null, and callers then drop the event.
HWND WindowOf(Uint32 windowId) {
  HWND window = reinterpret_cast<HWND>(SDL_GetWindowFromID(windowId));
  return FindWindowRecord(window) != nullptr ? window : nullptr;
}

// Builds the wParam of mouse messages from the given button mask and the Shift and Ctrl state at
// the time of translation, which is not part of SDL's mouse events.
WPARAM ButtonFlags(Uint32 buttons) {
  WORD flags = 0;
  flags |= (buttons & SDL_BUTTON_LMASK) != 0 ? MK_LBUTTON : 0;
  flags |= (buttons & SDL_BUTTON_RMASK) != 0 ? MK_RBUTTON : 0;
  flags |= (buttons & SDL_BUTTON_MMASK) != 0 ? MK_MBUTTON : 0;
  SDL_Keymod modifiers = SDL_GetModState();
  flags |= (modifiers & KMOD_SHIFT) != 0 ? MK_SHIFT : 0;
  flags |= (modifiers & KMOD_CTRL) != 0 ? MK_CONTROL : 0;
  return flags;
}

// Packs x into the low word and y into the high word. Negative positions, as when dragging outside
// the window, survive as 16-bit two's complement: -5 becomes 0xFFFB, so the receiver must
// sign-extend each half.
LPARAM ClientPointParameter(HWND window, int x, int y) {
  POINT client = MouseToClient(window, x, y);
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

void TranslateKey(const SDL_KeyboardEvent& key, HWND window) {
  int code = VirtualKey(key.keysym.scancode);
  // Drops keys without a virtual-key code, for which VirtualKey gives 0.
  if (code < 1 || code > 255) {
    return;
  }
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  // As in Win32, F10 counts as a system key even without Alt.
  bool system = alt || code == VK_F10;
  bool down = key.type == SDL_KEYDOWN;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1, the scan code, the context (Alt) bit, the previous-state bit and the transition bit.
  uint32_t flags = 1u | (static_cast<uint32_t>(key.keysym.scancode & 0xFF) << 16) | (alt ? 1u << 29 : 0u) |
                   (key.repeat != 0 || !down ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
  Post(window, message, static_cast<WPARAM>(code), static_cast<LPARAM>(flags));
}

// Decodes SDL's UTF-8 text and posts one WM_CHAR per character, as a Windows-1251 byte.
void TranslateText(const char* text, HWND window) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    uint32_t character = *p;
    // The lead byte tells how many continuation bytes follow, and the mask below keeps its payload
    // bits. For D0 AF, one byte follows: 0x10 shifted by 6 plus 0x2F gives U+042F.
    int extra = character >= 0xF0 ? 3 : character >= 0xE0 ? 2 : character >= 0xC0 ? 1 : 0;
    character &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
    ++p;
    // A cut sequence ends the loop early. The terminating zero is not a continuation byte either,
    // so the pointer cannot run past the text.
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) {
      character = character << 6 | (*p & 0x3F);
    }
    // A character the code page cannot hold still arrives, as the one byte no text holds, for the
    // field to refuse in sight rather than lose unseen.
    unsigned char byte = 0;
    if (!ToWindows1251(character, byte)) {
      byte = NOT_IN_CODE_PAGE;
    }
    Post(window, WM_CHAR, byte, 1);
  }
}

void TranslateWindowEvent(const SDL_WindowEvent& event, HWND window) {
  // Win32 passes the minimized state in the high word of WM_ACTIVATE's wParam, next to the
  // activation kind in the low word.
  bool minimized = (SDL_GetWindowFlags(reinterpret_cast<SDL_Window*>(window)) & SDL_WINDOW_MINIMIZED) != 0;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: Post(window, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Post(window, WM_ACTIVATE, MAKELONG(WA_ACTIVE, minimized ? 1 : 0), 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Post(window, WM_ACTIVATE, MAKELONG(WA_INACTIVE, minimized ? 1 : 0), 0); break;
    case SDL_WINDOWEVENT_EXPOSED: Post(window, WM_PAINT, 0, 0); break;
    default: break;
  }
}

void TranslateButton(const SDL_MouseButtonEvent& button, HWND window) {
  bool down = button.type == SDL_MOUSEBUTTONDOWN;
  // SDL keeps counting quick clicks while Win32 alternates, so clicks 1, 2, 3, 4 become down,
  // double, down, double. Releases are never double.
  bool second = down && button.clicks >= 2 && button.clicks % 2 == 0;
  UINT base = 0;
  switch (button.button) {
    case SDL_BUTTON_LEFT: base = WM_LBUTTONDOWN; break;
    case SDL_BUTTON_RIGHT: base = WM_RBUTTONDOWN; break;
    case SDL_BUTTON_MIDDLE: base = WM_MBUTTONDOWN; break;
    default: return;
  }
  // Win32 numbers each button's messages in a row: down, up, double click. For the left button
  // these are 0x201, 0x202 and 0x203.
  UINT message = !down ? base + 1 : second ? base + 2 : base;
  Post(window, message, ButtonFlags(SDL_GetMouseState(nullptr, nullptr)), ClientPointParameter(window, button.x, button.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& wheel, HWND window) {
  // SDL reports flipped scrolling with the sign reversed; negating it restores the usual
  // direction.
  int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  // A purely horizontal scroll has y of 0 and posts nothing.
  if (notches == 0) {
    return;
  }
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  POINT point = MouseToClient(window, x, y);
  // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages here, which carry
  // client ones.
  ClientToScreen(window, &point);
  // One notch towards the user is -120, stored as 0xFF88 in the high word; the receiver reads it
  // back as signed.
  WORD delta = static_cast<WORD>(static_cast<int16_t>(notches * WHEEL_DELTA));
  WORD flags = static_cast<WORD>(ButtonFlags(SDL_GetMouseState(nullptr, nullptr)));
  Post(window, WM_MOUSEWHEEL, MAKELONG(flags, delta),
       static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}

// Turns one SDL event into the messages it stands for; events of other windows or kinds are dropped.
void Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (HWND window = WindowOf(event.window.windowID)) {
        TranslateWindowEvent(event.window, window);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (HWND window = WindowOf(event.key.windowID)) {
        TranslateKey(event.key, window);
      }
      break;
    case SDL_TEXTINPUT:
      if (HWND window = WindowOf(event.text.windowID)) {
        TranslateText(event.text.text, window);
      }
      break;
    case SDL_MOUSEMOTION:
      if (HWND window = WindowOf(event.motion.windowID)) {
        // Motion events bring their own button state, so moves queued before a release still show
        // the button as held.
        Post(window, WM_MOUSEMOVE, ButtonFlags(event.motion.state),
             ClientPointParameter(window, event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (HWND window = WindowOf(event.button.windowID)) {
        TranslateButton(event.button, window);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (HWND window = WindowOf(event.wheel.windowID)) {
        TranslateWheel(event.wheel, window);
      }
      break;
    default:
      // SDL_QUIT follows the last window's close event, which already became WM_CLOSE; the stop
      // signals are ours (platform/StopSignals.h).
      break;
  }
}

void PumpEvents() {
  // Without SDL's video there are no events to poll, but messages posted by the program can still
  // be served.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    return;
  }
  // Scripted input of an end-to-end run joins SDL's queue before it is read (nothing when off).
  DriveBeforeEvents();
  FloatTrapGuard guard;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Translate(event);
  }
  // A stop request becomes WM_CLOSE for each window, behind the events just translated, so the
  // window procedures decide how to end as they do for the close button.
  if (TakeStopRequest()) {
    for (const auto& window : Windows()) {
      Post(window.first, WM_CLOSE, 0, 0);
    }
  }
}

}  // namespace

// Drops everything pending, including a WM_QUIT that has not been fetched yet.
void ClearMessageQueue() { Queue().clear(); }

}  // namespace platform

// The window and the filter range are ignored: the oldest message comes back whichever window it
// is for. Without PM_REMOVE it stays at the front and the next call gives it again.
BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT remove) {
  platform::PumpEvents();
  std::deque<MSG>& queue = platform::Queue();
  if (queue.empty() || message == nullptr) {
    return FALSE;
  }
  *message = queue.front();
  if ((remove & PM_REMOVE) != 0) {
    queue.pop_front();
  }
  return TRUE;
}

BOOL GetMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
  // A message already queued returns at once; the waiting below happens only when pumping has
  // produced nothing.
  while (PeekMessageA(message, window, filterMin, filterMax, PM_REMOVE) == FALSE) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
      // A driven run counts each wait as a frame, so its lines come whatever the wall clock does.
      int timeout = platform::DriveIdle() ? 1 : 100;
      platform::FloatTrapGuard guard;
      // The null event leaves what arrived in SDL's queue for the next peek to translate. The
      // timeout bounds the wait, so that a stop request is noticed even when no event comes.
      SDL_WaitEventTimeout(nullptr, timeout);
    } else {
      // There is nothing to wait on without video, so a short sleep keeps the loop from spinning.
      SDL_Delay(10);
    }
  }
  // WM_QUIT is removed from the queue like other messages, so it ends one loop only.
  return message->message == WM_QUIT ? FALSE : TRUE;
}

// Makes WM_CHAR for the control keys in the switch. Printable characters come from SDL's text
// input instead, and adding them here would type them twice.
BOOL TranslateMessage(const MSG* message) {
  if (message == nullptr || message->message != WM_KEYDOWN) {
    return FALSE;
  }
  int character = 0;
  switch (message->wParam) {
    case VK_BACK: character = 8; break;
    case VK_TAB: character = 9; break;
    case VK_RETURN: character = 13; break;
    case VK_ESCAPE: character = 27; break;
    default: return FALSE;
  }
  // Goes to the front so that the character directly follows its key press, ahead of input already
  // queued. This relies on the key message having been removed before the call.
  platform::Queue().push_front(MSG{message->hwnd, WM_CHAR, static_cast<WPARAM>(character), 1});
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* message) {
  if (message == nullptr) {
    return 0;
  }
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

// A null window is accepted, for messages meant for the loop itself; a window without a record is
// refused.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && platform::FindWindowRecord(window) == nullptr) {
    return FALSE;
  }
  platform::Post(window, message, wParam, lParam);
  return TRUE;
}

// Takes its place at the back, so messages posted earlier are still delivered before the loop
// ends.
void PostQuitMessage(int exitCode) { platform::Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

// Runs the window procedure at once, ahead of anything queued, and returns its result. It can be
// entered again from within a procedure. An unknown window or one without a procedure gives 0.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  platform::WindowRecord* record = platform::FindWindowRecord(window);
  if (record == nullptr || record->procedure == nullptr) {
    return 0;
  }
  return record->procedure(window, message, wParam, lParam);
}

// A procedure that passes WM_CLOSE on to here therefore leaves its window open.
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) {
  // No message has a default action here that the engine relies on: closing is the engine's own
  // decision, and SDL paints and activates the window itself.
  return 0;
}
