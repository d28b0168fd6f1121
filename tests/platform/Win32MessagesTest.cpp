// The Win32-shaped queue over SDL: key, text, button, wheel and window events as messages, the
// character code page, the letterbox mapping, dispatching to the class's procedure, the pointer counter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/CodePage1251.h"
#include "platform/GLWindow.h"
#include "platform/Win32Window.h"

namespace {

// Feeds SDL events and posted messages into the Win32-shaped queue and compares what comes out.
// The fixture gives each test its own window class and window, because an SDL event names its
// window by ID; a test pushes an event, drains the queue and checks the messages.
// RecordingProcedure adds to this shared list only when a message is dispatched, and SetUp clears
// it last, so a test finds just its own dispatches there. The letterbox test needs no window and
// calls the mapping directly.
std::vector<MSG> dispatched;

// The result 7 is an arbitrary mark by which the dispatch test sees that DispatchMessageA hands
// back the procedure's own result.
LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  dispatched.push_back(MSG{window, message, wParam, lParam});
  return 7;
}

class Win32MessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXA windowClass = {};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = "TestClass";
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    _window = CreateWindowExA(0, "TestClass", "Test", WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(_window, nullptr);
    // The offscreen driver is required, so that the tests run without a desktop whose real input
    // could mix with the pushed events.
    ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
    ShowWindow(_window, SW_SHOW);
    // Creating and showing the window may queue messages of its own. They are taken out here, as
    // the tests count exactly what their events produce.
    Drain();
    dispatched.clear();
  }
  // The window goes before its class, because unregistering is refused while a window of the class
  // exists. Clearing the queue last keeps leftovers out of the next test.
  void TearDown() override {
    EXPECT_TRUE(DestroyWindow(_window));
    EXPECT_TRUE(UnregisterClassA("TestClass", nullptr));
    platform::ClearMessageQueue();
  }

  // Every message now in the queue, taken out.
  std::vector<MSG> Drain() {
    std::vector<MSG> messages;
    MSG message;
    // The null window and the zero range let every message through. PM_REMOVE is essential:
    // without it the same message would be found for ever. Nothing is dispatched here, so the
    // recorded list stays as it is.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      messages.push_back(message);
    }
    return messages;
  }

  // The handle is the SDL_Window pointer under another type, which is how SDL can give the ID that
  // the events must carry.
  Uint32 WindowId() const { return SDL_GetWindowID(reinterpret_cast<SDL_Window*>(_window)); }

  // Only the scancode and the modifiers are filled in and the key symbol stays 0, so the virtual
  // key has to come from the key's position. The modifiers travel in the event itself; SDL's
  // global modifier state is not touched.
  void PushKey(SDL_Scancode code, Uint16 modifiers, bool down = true, Uint8 repeat = 0) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = code;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  HWND _window = nullptr;
};

TEST_F(Win32MessagesTest, KeysBecomeKeyDownsWithTheirVirtualKeyCodesAndAltOrF10MakesThemSystemKeys) {
  struct Row {
    SDL_Scancode code;
    Uint16 modifiers;
    UINT message;
    WPARAM key;
  };
  // Letters and digits have their ASCII codes as virtual keys. F10 is a system key even with no
  // modifier, and either Alt key makes a system key of the one pressed with it.
  const Row rows[] = {
      {SDL_SCANCODE_A, KMOD_NONE, WM_KEYDOWN, 'A'},
      {SDL_SCANCODE_0, KMOD_NONE, WM_KEYDOWN, '0'},
      {SDL_SCANCODE_LEFT, KMOD_NONE, WM_KEYDOWN, VK_LEFT},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, WM_KEYDOWN, VK_ESCAPE},
      {SDL_SCANCODE_F1, KMOD_NONE, WM_KEYDOWN, VK_F1},
      {SDL_SCANCODE_F10, KMOD_NONE, WM_SYSKEYDOWN, VK_F10},
      {SDL_SCANCODE_RETURN, KMOD_LALT, WM_SYSKEYDOWN, VK_RETURN},
      {SDL_SCANCODE_X, KMOD_RALT, WM_SYSKEYDOWN, 'X'},
  };
  for (const Row& row : rows) {
    PushKey(row.code, row.modifiers);
    std::vector<MSG> messages = Drain();
    // One message exactly: a key press brings no WM_CHAR of its own, since characters arrive as
    // separate text events or through TranslateMessage.
    ASSERT_EQ(messages.size(), 1u) << row.code;
    EXPECT_EQ(messages[0].hwnd, _window);
    EXPECT_EQ(messages[0].message, row.message) << row.code;
    EXPECT_EQ(messages[0].wParam, row.key) << row.code;
  }
}

// Every key a PC keyboard has among the virtual keys that screens bind by name reaches the queue
// with its code; letters, digits and function keys run in blocks from their first key.
TEST_F(Win32MessagesTest, EveryBindableKeyOfAPCKeyboardArrivesWithItsVirtualKeyCode) {
  // Left and right Shift share code 16, both Control keys 17, and the main and keypad Enter 13, so
  // the receiver cannot tell the two apart by wParam.
  std::vector<std::pair<SDL_Scancode, WPARAM>> rows = {
      {SDL_SCANCODE_BACKSPACE, 8},    {SDL_SCANCODE_TAB, 9},          {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13},    {SDL_SCANCODE_LSHIFT, 16},      {SDL_SCANCODE_RSHIFT, 16},
      {SDL_SCANCODE_LCTRL, 17},       {SDL_SCANCODE_RCTRL, 17},       {SDL_SCANCODE_PAUSE, 19},
      {SDL_SCANCODE_CAPSLOCK, 20},    {SDL_SCANCODE_ESCAPE, 27},      {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_PAGEUP, 33},      {SDL_SCANCODE_PAGEDOWN, 34},    {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},        {SDL_SCANCODE_LEFT, 37},        {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},       {SDL_SCANCODE_DOWN, 40},        {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},      {SDL_SCANCODE_0, 48},           {SDL_SCANCODE_LGUI, 91},
      {SDL_SCANCODE_RGUI, 92},        {SDL_SCANCODE_APPLICATION, 93}, {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},   {SDL_SCANCODE_KP_COMMA, 108},
      {SDL_SCANCODE_KP_MINUS, 109},   {SDL_SCANCODE_KP_PERIOD, 110},  {SDL_SCANCODE_KP_DIVIDE, 111},
      {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_SCROLLLOCK, 145},
  };
  // SDL orders the digits 1 to 9 and then 0, while the virtual keys begin with 0; that is why both
  // zeros stand in the table and the run starts at 1. With i = 8 the codes are 57 for the 9 key
  // and 105 for keypad 9.
  for (int i = 0; i < 9; ++i) {
    rows.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), static_cast<WPARAM>(49 + i)});
    rows.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i), static_cast<WPARAM>(97 + i)});
  }
  for (int i = 0; i < 26; ++i) {
    rows.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), static_cast<WPARAM>(65 + i)});
  }
  // The run stops at F12, code 123: SDL's scancodes for F13 and above do not follow on from F12.
  for (int i = 0; i < 12; ++i) {
    rows.push_back({static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), static_cast<WPARAM>(112 + i)});
  }
  // Only the key code is compared, because F10 is in the list and comes as a system key while the
  // others are plain presses.
  for (const auto& row : rows) {
    PushKey(row.first, KMOD_NONE);
    std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 1u) << SDL_GetScancodeName(row.first);
    EXPECT_EQ(messages[0].wParam, row.second) << SDL_GetScancodeName(row.first);
  }
  // The Alt keys come as system key presses of their own code.
  PushKey(SDL_SCANCODE_LALT, KMOD_LALT);
  std::vector<MSG> messages = Drain();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_SYSKEYDOWN);
  EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>(18));
}

// Three events give two messages: F13 has no code here and vanishes without holding up the release
// behind it. The repeated press is an ordinary WM_KEYDOWN.
TEST_F(Win32MessagesTest, ARepeatIsAKeyDownAndAKeyWithoutAVirtualKeyCodeIsDropped) {
  PushKey(SDL_SCANCODE_B, KMOD_NONE, true, 1);
  PushKey(SDL_SCANCODE_F13, KMOD_NONE);
  PushKey(SDL_SCANCODE_B, KMOD_NONE, false);
  std::vector<MSG> messages = Drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_KEYDOWN);
  EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>('B'));
  EXPECT_EQ(messages[1].message, WM_KEYUP);
}

TEST_F(Win32MessagesTest, TextBecomesOneCharacterPerWindows1251ByteAndTheRefusalByteForOthers) {
  SDL_Event event = {};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = WindowId();
  // "a", Cyrillic Zhe, e acute (not in the code page), a CJK character, the euro sign, small io.
  SDL_strlcpy(event.text.text, "a\xD0\x96\xC3\xA9\xE4\xB8\xAD\xE2\x82\xAC\xD1\x91", sizeof event.text.text);
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  std::vector<WPARAM> characters;
  for (const MSG& message : Drain()) {
    EXPECT_EQ(message.message, WM_CHAR);
    characters.push_back(message.wParam);
  }
  const WPARAM refused = platform::NOT_IN_CODE_PAGE;
  // Six characters give six messages, although they take one to three bytes each in UTF-8.
  // Conversion goes by character, so the three-byte CJK character yields a single refusal byte,
  // and Zhe's two bytes become the one byte 0xC6.
  EXPECT_EQ(characters, (std::vector<WPARAM>{'a', 0xC6, refused, refused, 0x88, 0xB8}));
}

TEST_F(Win32MessagesTest, TranslatingBackspaceTabEnterAndEscapeQueuesTheirCharacterNext) {
  const std::pair<int, WPARAM> rows[] = {{VK_BACK, 8}, {VK_TAB, 9}, {VK_RETURN, 13}, {VK_ESCAPE, 27}};
  for (const auto& row : rows) {
    PostMessageA(_window, WM_KEYDOWN, static_cast<WPARAM>(row.first), 1);
    // This message already waits behind the key when the key is translated. The character must go
    // in front of it, or a program would see the mouse move before the text of an earlier key.
    PostMessageA(_window, WM_MOUSEMOVE, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(TranslateMessage(&message));
    std::vector<MSG> rest = Drain();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].message, WM_CHAR);
    EXPECT_EQ(rest[0].wParam, row.second);
    EXPECT_EQ(rest[1].message, WM_MOUSEMOVE);
  }
  // A letter's character comes from SDL's text event, so translating the key must add nothing;
  // otherwise each typed letter would appear twice.
  MSG letter = {_window, WM_KEYDOWN, 'A', 1};
  EXPECT_FALSE(TranslateMessage(&letter));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(Win32MessagesTest, ASecondClickIsADoubleClickAndTheThirdAPressAgain) {
  struct Row {
    Uint8 button;
    Uint8 clicks;
    bool down;
    UINT message;
  };
  // SDL goes on counting clicks, while Windows knows only a press and a double click. Click 2 is
  // therefore the double click and click 3 a plain press again; a release is the same message
  // whatever its count.
  const Row rows[] = {
      {SDL_BUTTON_LEFT, 1, true, WM_LBUTTONDOWN},   {SDL_BUTTON_LEFT, 1, false, WM_LBUTTONUP},
      {SDL_BUTTON_LEFT, 2, true, WM_LBUTTONDBLCLK}, {SDL_BUTTON_LEFT, 3, true, WM_LBUTTONDOWN},
      {SDL_BUTTON_RIGHT, 2, true, WM_RBUTTONDBLCLK}, {SDL_BUTTON_RIGHT, 2, false, WM_RBUTTONUP},
      {SDL_BUTTON_MIDDLE, 1, true, WM_MBUTTONDOWN},
  };
  for (const Row& row : rows) {
    SDL_Event event = {};
    event.type = row.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = row.button;
    event.button.state = row.down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = row.clicks;
    event.button.x = 12;
    event.button.y = 34;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, row.message);
    // The window was created at 800 by 600, a size at which the letterbox mapping leaves points
    // unchanged. So 12 and 34 come through as they are, x in the low word and y in the high word.
    EXPECT_EQ(LOWORD(static_cast<uintptr_t>(messages[0].lParam)), 12);
    EXPECT_EQ(HIWORD(static_cast<uintptr_t>(messages[0].lParam)), 34);
  }
}

TEST_F(Win32MessagesTest, AWheelNotchIs120WithShiftAndControlInTheKeyFlags) {
  struct Row {
    Sint32 notches;
    SDL_Keymod modifiers;
    int16_t delta;
    WORD flags;
  };
  const Row rows[] = {{1, KMOD_NONE, 120, 0},
                      {-3, KMOD_NONE, -360, 0},
                      {1, KMOD_LCTRL, 120, MK_CONTROL},
                      {-1, KMOD_RSHIFT, -120, MK_SHIFT}};
  for (const Row& row : rows) {
    // A wheel event has no modifier field, so Shift and Control are set in SDL's global state
    // before the message is made.
    SDL_SetModState(row.modifiers);
    SDL_Event event = {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = WindowId();
    event.wheel.y = row.notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
    // The high word is unsigned and must be cast to get the direction back: three notches towards
    // the user are -3 * 120 = -360.
    EXPECT_EQ(static_cast<int16_t>(HIWORD(messages[0].wParam)), row.delta);
    EXPECT_EQ(LOWORD(messages[0].wParam) & (MK_SHIFT | MK_CONTROL), row.flags);
  }
  // The modifier state belongs to SDL and not to the fixture, so it is reset here for the tests
  // that follow.
  SDL_SetModState(KMOD_NONE);
}

TEST_F(Win32MessagesTest, CloseFocusAndExposureBecomeCloseActivationAndPaint) {
  const std::pair<Uint8, UINT> rows[] = {{SDL_WINDOWEVENT_CLOSE, WM_CLOSE},
                                         {SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATE},
                                         {SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATE},
                                         {SDL_WINDOWEVENT_EXPOSED, WM_PAINT}};
  for (const auto& row : rows) {
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId();
    event.window.event = row.first;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    std::vector<MSG> messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, row.second);
    // Gaining and losing focus give the same message; only the low word of wParam tells them
    // apart. The high word, which flags a minimised window, is expected to be 0.
    if (row.first == SDL_WINDOWEVENT_FOCUS_GAINED) {
      EXPECT_EQ(messages[0].wParam, MAKELONG(WA_ACTIVE, 0));
    } else if (row.first == SDL_WINDOWEVENT_FOCUS_LOST) {
      EXPECT_EQ(messages[0].wParam, MAKELONG(WA_INACTIVE, 0));
    }
  }
}

TEST_F(Win32MessagesTest, DispatchingCallsTheProcedureOfTheWindowsClassAndAQuitEndsGetMessage) {
  PostMessageA(_window, WM_PAINT, 1, 2);
  PostQuitMessage(3);
  MSG message;
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(DispatchMessageA(&message), 7);
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(dispatched[0].hwnd, _window);
  EXPECT_EQ(dispatched[0].message, WM_PAINT);
  EXPECT_EQ(dispatched[0].wParam, 1u);
  EXPECT_EQ(dispatched[0].lParam, 2);
  // The quit makes GetMessageA return FALSE, which ends a usual message loop, yet the message is
  // still filled in. It comes after the paint message that was posted before it.
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_FALSE(UnregisterClassA("TestClass", nullptr)) << "a window of the class exists";
}

TEST_F(Win32MessagesTest, TheDisplayCountOfTheSystemPointerCountsEachCallAndThePointersAreDistinct) {
  // ShowCursor returns the count after the call, so one less is the count before it. The next two
  // calls go back to start and then to start - 1.
  int start = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  EXPECT_EQ(ShowCursor(FALSE), start - 1);
  // Brings the count down to -3 whatever it was above that, so that the following checks can use
  // fixed numbers.
  while (ShowCursor(FALSE) > -3) {
  }
  EXPECT_EQ(ShowCursor(TRUE), -2);
  // The count does not stop at 0 when showing: the calls return -1, 0, 1 and 2.
  for (int count = -1; count <= 2; ++count) {
    EXPECT_EQ(ShowCursor(TRUE), count);
  }
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, LoadCursorA(nullptr, IDC_ARROW));
  SetCursor(hand);
  EXPECT_EQ(GetCursor(), hand);
}

TEST(LetterboxTest, TheCornersOfTheShownBackBufferAreTheClientCorners) {
  struct Row {
    int windowWidth, windowHeight, x, y;
    LONG clientX, clientY;
  };
  // The 800 by 600 picture is scaled to fit and centred. At 1920x1080 the scale is 1.8, so it is
  // 1440 wide with bars of 240 at each side: x 1679 gives 1439 / 1.8 = 799 after dropping the
  // fraction. At 1024x1024 the scale is 1.28 and the bars of 128 are above and below. A point in a
  // bar is held to the nearest edge, as x 0 gives 0 and x 1919 gives 799.
  const Row rows[] = {
      {800, 600, 0, 0, 0, 0},         {800, 600, 799, 599, 799, 599}, {1920, 1080, 240, 0, 0, 0},
      {1920, 1080, 1679, 1079, 799, 599}, {1920, 1080, 0, 540, 0, 300},  {1920, 1080, 1919, 0, 799, 0},
      {1024, 1024, 0, 128, 0, 0},     {1024, 1024, 1023, 895, 799, 599}, {1024, 768, 512, 384, 400, 300},
  };
  for (const Row& row : rows) {
    POINT client = platform::WindowToClient(row.windowWidth, row.windowHeight, row.x, row.y);
    EXPECT_EQ(client.x, row.clientX) << row.windowWidth << "x" << row.windowHeight << " " << row.x;
    EXPECT_EQ(client.y, row.clientY) << row.windowWidth << "x" << row.windowHeight << " " << row.y;
  }
}

}  // namespace
