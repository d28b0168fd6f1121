// A real window in the offscreen driver: its client area and device, and SDL's events travelling through
// the message queue and the window procedure into a control tree, windowed and full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingInputReceiver.h"
#include "app/RenderDevice.h"
#include "app/Window.h"
#include "core/AssertionFailed.h"
#include "platform/D3D8GL.h"
#include "platform/GLWindow.h"
#include "support/DeviceTestSupport.h"
#include "support/FailureCapture.h"

using apptest::RecordingInputReceiver;
using Lines = std::vector<std::string>;

namespace {

// Holds the window; a fixture's members may not have throwing destructors, and the test releases it first.
struct WindowHolder {
  ~WindowHolder() noexcept {}
  Window* operator->() const { return window.operator->(); }
  // Lets TearDown compare the holder with nullptr as if it were the pointer itself.
  bool operator!=(std::nullptr_t) const { return window != nullptr; }
  ObjectSmartPointer<Window> window;
};

class WindowGLTest : public testsupport::StorageFolderTest {
 protected:
  // The storage fixture goes first, as the next line writes into the storage. The global
  // windowInput is cleared so that no held button or wheel remainder comes over from an earlier
  // test.
  void SetUp() override {
    StorageFolderTest::SetUp();
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
    windowInput = WindowInput{};
    _root.reset(new RecordingInputReceiver);
  }
  void TearDown() override {
    // Empty if a test opened no window or its opening failed. Otherwise the device is released
    // before the window it draws into.
    if (_window != nullptr) {
      Render::device.Release();
      _window.window = ObjectSmartPointer<Window>();
    }
    // Messages still queued would name a window that is gone, and a desktop size set by a test
    // must not carry over to the next.
    platform::ClearMessageQueue();
    platform::SetDesktopSizeForTests(0, 0);
    _root.reset();
    windowInput = WindowInput{};
    StorageFolderTest::TearDown();
  }

  // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to stop as well.
  void Open(bool fullScreen) {
    _window.window = ObjectSmartPointer<Window>(new Window(nullptr, SW_SHOW, fullScreen));
    ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
    // Opening the window queues messages of its own. They are dispatched and their recorded events
    // thrown away, so that a test sees only what it pushes.
    DispatchAll();
    RecordingInputReceiver::Take();
  }

  // The window handle is the SDL window's pointer in another type, so the tests can ask SDL about
  // the same window.
  SDL_Window* Sdl() const { return reinterpret_cast<SDL_Window*>(_window->GetHandle()); }

  // Runs the message loop's turns until the queue is empty.
  void DispatchAll() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
  // value on error.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  void PushMotion(int x, int y) {
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    // Events carry the window's id, which ties them to the window under test. SDL counts y from
    // the top of the window.
    event.motion.windowID = SDL_GetWindowID(Sdl());
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  void PushButton(Uint8 button, bool down, Uint8 clicks, int x, int y) {
    SDL_Event event = {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(Sdl());
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL's click count is what marks a double click: 1 makes an ordinary press, 2 the second
    // press of a pair.
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  // Only the scancode is filled in, so the key code the tree receives has to come from it.
  void PushKey(SDL_Scancode code) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(Sdl());
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = code;
    Push(event);
  }

  WindowHolder _window;
  std::unique_ptr<RecordingInputReceiver> _root;
};

TEST_F(WindowGLTest, AWindowedWindowHasAnEightHundredBySixHundredClientAreaNearTheCentreAndADevice) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  EXPECT_FALSE(_window->IsFullscreen());
  RECT client = {};
  ASSERT_TRUE(GetClientRect(_window->GetHandle(), &client));
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  DEVMODEA mode = {};
  ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
  int x = 0, y = 0;
  SDL_GetWindowPosition(Sdl(), &x, &y);
  // Half the desktop less half the client area: on a 1024 x 768 desktop the window would stand at
  // 512 - 400 = 112 and 384 - 300 = 84.
  EXPECT_EQ(x, static_cast<int>(mode.dmPelsWidth) / 2 - 400);
  EXPECT_EQ(y, static_cast<int>(mode.dmPelsHeight) / 2 - 300);
  EXPECT_EQ(messageBoxOwner, _window->GetHandle());
  Render::device.BeginScene();
  Render::device.EndScene();
  std::vector<D3DCOLOR> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(platform::ReadBackBufferPixels(Render::device._d3dDevice, pixels, width, height));
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
}

// The game screen counts y from the bottom, so the window's upper left corner arrives as 0,599 and
// its lower right as 799,0. The Return key gives both a key and a character, while the A key gives
// a key only: its text would come as a separate text event.
TEST_F(WindowGLTest, SdlEventsReachTheTreeAsMovesPressesKeysCharactersAndWheelSteps) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  PushMotion(0, 0);
  PushMotion(799, 599);
  PushButton(SDL_BUTTON_LEFT, true, 1, 799, 599);
  PushButton(SDL_BUTTON_LEFT, false, 1, 799, 599);
  PushButton(SDL_BUTTON_LEFT, true, 2, 799, 599);
  PushButton(SDL_BUTTON_LEFT, false, 2, 799, 599);
  PushKey(SDL_SCANCODE_A);
  PushKey(SDL_SCANCODE_RETURN);
  SDL_Event text = {};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(Sdl());
  // The two bytes are the UTF-8 form of U+0416. The tree must receive its windows-1251 byte, 0xC6
  // or 198.
  SDL_strlcpy(text.text.text, "\xD0\x96", sizeof text.text.text);
  Push(text);
  SDL_Event wheel = {};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = SDL_GetWindowID(Sdl());
  wheel.wheel.y = -2;
  Push(wheel);
  DispatchAll();
  Lines events;
  for (const std::string& event : RecordingInputReceiver::Take()) {
    // Equal neighbours are folded into one, because the root repeats moves around each press. The
    // two wheel steps of -2 therefore also appear as a single "wheel down".
    if (events.empty() || event != events.back()) {
      events.push_back(event);
    }
  }
  EXPECT_EQ(events, (Lines{"move 0,599", "move 799,0", "down", "up", "double", "up", "key 65", "key 13", "char 13",
                           "char 198", "wheel down"}));
}

// The client area stays 800 x 600 whatever size the SDL window has, and mouse positions are scaled
// to it. The middle of the window becomes 400,300 from the top, which is 599 - 300 = 299 from the
// bottom.
TEST_F(WindowGLTest, AFullScreenWindowShowsTheBackBufferLetterboxedAndMapsItsCornersToTheGameScreensCorners) {
  ASSERT_NO_FATAL_FAILURE(Open(true));
  EXPECT_TRUE(_window->IsFullscreen());
  int width = 0, height = 0;
  SDL_GetWindowSize(Sdl(), &width, &height);
  ASSERT_GT(width, 0);
  RECT client = {};
  ASSERT_TRUE(GetClientRect(_window->GetHandle(), &client));
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  PushMotion(0, 0);
  PushMotion(width - 1, height - 1);
  PushMotion(width / 2, height / 2);
  DispatchAll();
  EXPECT_EQ(RecordingInputReceiver::Take(), (Lines{"move 0,599", "move 799,0", "move 400,299"}));
  std::vector<D3DCOLOR> pixels;
  int shownWidth = 0, shownHeight = 0;
  Render::device.BeginScene();
  Render::device.EndScene();
  ASSERT_TRUE(platform::ReadBackBufferPixels(Render::device._d3dDevice, pixels, shownWidth, shownHeight));
  // Compares the proportions without a division: 1024 x 768, for instance, gives 614400 on both
  // sides.
  EXPECT_EQ(shownWidth * 600, shownHeight * 800);
}

// Open(false) asks for a window both times. At 640 x 480 it does not fit and full screen is used
// instead; at 800 x 600 it just fits, and the centring gives 400 - 400 = 0 and 300 - 300 = 0.
TEST_F(WindowGLTest, ADesktopBelowEightHundredBySixHundredForcesFullScreenAndAnExactOneHidesTheCaption) {
  platform::SetDesktopSizeForTests(640, 480);
  ASSERT_NO_FATAL_FAILURE(Open(false));
  EXPECT_TRUE(_window->IsFullscreen());
  EXPECT_NE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  // The first device and window must be gone before the second ones are made, the device first as
  // in TearDown.
  Render::device.Release();
  _window.window = ObjectSmartPointer<Window>();

  platform::SetDesktopSizeForTests(800, 600);
  ASSERT_NO_FATAL_FAILURE(Open(false));
  EXPECT_FALSE(_window->IsFullscreen());
  int x = -1, y = -1;
  SDL_GetWindowPosition(Sdl(), &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0) << "the frame adds nothing above the client area here";
}

TEST_F(WindowGLTest, AFailedDeviceSetUpDestroysTheWindowUnregistersTheClassAndPassesTheFailureOn) {
  // A factory that yields no Direct3D object makes the device set-up fail inside the Window
  // constructor.
  platform::Direct3DFactory previous = platform::SetDirect3DFactory([](UINT) -> IDirect3D8* { return nullptr; });
  testsupport::ReportedFailure failure =
      testsupport::CaptureFailure([] { ObjectSmartPointer<Window> window(new Window(nullptr, SW_SHOW, false)); });
  // The real factory is put back at once, since the Open at the end of the test needs it.
  platform::SetDirect3DFactory(previous);
  EXPECT_TRUE(failure.failed);
  EXPECT_EQ(failure.Head(), "Assertion failed: _d3d != NULL");
  EXPECT_EQ(messageBoxOwner, nullptr);
  EXPECT_FALSE(UnregisterClassA(WINDOW_CLASS_NAME, nullptr)) << "no class is left registered";
  ASSERT_NO_FATAL_FAILURE(Open(false)) << "the class can be registered again";
}

TEST_F(WindowGLTest, SwitchingModesFollowsTheAskedModeAndDoesNothingWhenAlreadyThere) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  // Already windowed, so this call must change nothing.
  _window->SwitchToWindowed();
  EXPECT_FALSE(_window->IsFullscreen());
  _window->SwitchToFullscreen();
  EXPECT_TRUE(_window->IsFullscreen());
  EXPECT_NE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  _window->SwitchToWindowed();
  EXPECT_FALSE(_window->IsFullscreen());
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so a zero here rules out both kinds of full
  // screen.
  EXPECT_EQ(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN, 0u);
  int width = 0, height = 0;
  SDL_GetWindowSize(Sdl(), &width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
}

}  // namespace
