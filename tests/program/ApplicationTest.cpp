// The whole application: one message or one frame a turn, the paused frame with its overlay and held
// clock, no pause while the splashes run, the time scale, the load-screen turns and a close during
// loading, screensaver mode and the drawn cursor. Each case starts the application in a child process.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "app/RenderDevice.h"
#include "platform/D3D8GL.h"

namespace apptest {
namespace {

constexpr D3DCOLOR GREY = 0xFF3C3C3C;        // the clear colour
constexpr D3DCOLOR HALF_GREY = 0xFF1E1E1E;   // the clear colour under half-transparent black

int DisplayCount() {
  int count = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return count;
}

// The back buffer of the frame just presented; y counted upwards.
class Pixels {
 public:
  Pixels() {
    int width = 0, height = 0;
    EXPECT_TRUE(platform::ReadBackBufferPixels(Render::device._d3dDevice, _pixels, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    _pixels.resize(800 * 600);
  }
  D3DCOLOR At(int x, int y) const { return _pixels[static_cast<size_t>(599 - y) * 800 + x]; }

 private:
  std::vector<D3DCOLOR> _pixels;
};

// Each channel within one step (blending rounds either way).
bool Near(D3DCOLOR a, D3DCOLOR b) {
  for (int shift = 0; shift < 32; shift += 8) {
    int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (difference < -1 || difference > 1) {
      return false;
    }
  }
  return true;
}

TEST_F(ApplicationTest, ATurnHandlesOneMessageOrElseDrawsOneFrame) {
  struct Row {
    std::vector<UINT> posted;
    const char* turns;  // per turn: 'F' a frame (updated and drawn), '-' a message and nothing else
  };
  const std::vector<Row> rows = {
      {{WM_NULL, WM_NULL, WM_NULL}, "---F"},
      {{WM_PAINT, WM_NULL}, "-F-F"},  // a paint asks for a frame before the next message
  };
  InChild([&] {
    Application& application = Start();
    Probe& probe = TheProbe();
    for (const Row& row : rows) {
      ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
      for (UINT message : row.posted) {
        PostMessageA(application._window->GetHandle(), message, 0, 0);
      }
      std::string turns;
      for (size_t turn = 0; turn < std::string(row.turns).size(); ++turn) {
        const int draws = probe.draws, updates = probe.updates;
        application.ProcessFrame(false, false);
        EXPECT_EQ(probe.draws - draws, probe.updates - updates);
        turns += probe.draws == draws ? '-' : probe.draws == draws + 1 ? 'F' : '?';
      }
      EXPECT_EQ(turns, row.turns) << row.posted.size() << " posted";
    }
    PostQuitMessage(0);
    application.ProcessFrame(false, false);
    EXPECT_FALSE(application._running) << "a quit message ends the loop";
  });
}

// On SDL's timer thread: moves the counter on by 5 s, then exposes the window (a paint message).
Uint32 PaintAfterFiveSeconds(Uint32, void* windowId) {
  TheCounter().Advance(5.0);
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = static_cast<Uint32>(reinterpret_cast<uintptr_t>(windowId));
  SDL_PushEvent(&event);
  return 0;
}

TEST_F(ApplicationTest, APaintWhilePausedDrawsOneFrameWithTheOverlayAndTheWaitIsNotAStep) {
  InChild([] {
    Application& application = Start();
    StepController::steps().clear();
    Core::controllerManager.addController(new StepController);
    ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
    HWND window = application._window->GetHandle();
    PostMessageA(window, WM_ACTIVATE, MAKELONG(WA_INACTIVE, 0), 0);
    application.ProcessFrame(false, false);
    ASSERT_TRUE(application._paused);

    // The paint is waited for with the clock held: it arrives after 5 s of the counter, which are no
    // part of the next step.
    TheCounter().Advance(0.016);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    const uintptr_t windowId = SDL_GetWindowID(reinterpret_cast<SDL_Window*>(window));
    ASSERT_NE(SDL_AddTimer(50, &PaintAfterFiveSeconds, reinterpret_cast<void*>(windowId)), 0);
    const int draws = TheProbe().draws;
    application.ProcessFrame(false, false);
    EXPECT_EQ(TheProbe().draws, draws) << "the paint's own turn draws nothing";
    application.ProcessFrame(false, false);
    ASSERT_EQ(TheProbe().draws, draws + 1);
    ASSERT_FALSE(StepController::steps().empty());
    EXPECT_NEAR(StepController::steps().back(), 0.016f, 1e-4f);
    EXPECT_NEAR(TheProbe().lastStep, 0.016f, 1e-4f);

    Pixels pixels;
    // Still paused, a turn without a paint handles its message and draws nothing.
    PostMessageA(window, WM_NULL, 0, 0);
    application.ProcessFrame(false, false);
    EXPECT_EQ(TheProbe().draws, draws + 1);

    for (auto [x, y] : {std::pair{0, 0}, {799, 599}, {0, 599}, {799, 0}, {400, 100}, {100, 300}}) {
      EXPECT_TRUE(Near(pixels.At(x, y), HALF_GREY)) << x << "," << y << ": " << std::hex << pixels.At(x, y);
    }
    // The text: its marks lie around (400, 300), centred both ways.
    int left = 800, right = -1, bottom = 600, top = -1;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        if (!Near(pixels.At(x, y), HALF_GREY)) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = std::min(bottom, y);
          top = std::max(top, y);
        }
      }
    }
    ASSERT_GE(right, left) << "no text";
    EXPECT_NEAR((left + right) / 2.0, 400.0, 3.0);
    EXPECT_NEAR((bottom + top) / 2.0, 300.0, 8.0);
    EXPECT_LT(right - left, 200);
    EXPECT_LT(top - bottom, 60);
  });
}

TEST_F(ApplicationTest, LosingActivationPausesNothingDuringTheSplashesAndActivationWhileMinimizedKeepsThePause) {
  InChild([] {
    // The splash frames go on after the deactivation, unpaused.
    std::vector<bool> pausedDuringSplashes;
    TheProbe().onUpdate = [&](int update) {
      Application& application = *Core::appInstance;
      pausedDuringSplashes.push_back(application._paused);
      if (update == 1) {
        PostMessageA(application._window->GetHandle(), WM_ACTIVATE, MAKELONG(WA_INACTIVE, 0), 0);
      } else if (update == 3) {
        application._splashes = false;
      }
    };
    Application& application = Start();
    EXPECT_EQ(pausedDuringSplashes, std::vector<bool>(3, false));

    struct Row {
      WPARAM activation;
      bool paused;
    };
    const Row rows[] = {
        {MAKELONG(WA_INACTIVE, 0), true},
        {MAKELONG(WA_ACTIVE, 1), true},  // activated while minimized
        {MAKELONG(WA_CLICKACTIVE, 0), false},
        {MAKELONG(WA_INACTIVE, 0), true},
        {MAKELONG(WA_ACTIVE, 0), false},
    };
    for (const Row& row : rows) {
      PostMessageA(application._window->GetHandle(), WM_ACTIVATE, row.activation, 0);
      application.ProcessFrame(false, false);
      EXPECT_EQ(application._paused, row.paused) << std::hex << row.activation;
    }
  });
}

TEST_F(ApplicationTest, TheTimeScaleMultipliesEveryStepAndOnlyTheControlsAreLimitedToOneSecond) {
  struct Row {
    float scale;
    double measured;
    float controllers, controls;
  };
  const Row rows[] = {{2.0f, 0.016, 0.032f, 0.032f}, {1.0f, 1.5, 1.5f, 1.0f}, {0.5f, 0.1, 0.05f, 0.05f}};
  for (const Row& row : rows) {
    InChild([&] {
      PermanentStorage::SetGlobalFloat("temp:Time scale", row.scale);
      Application& application = Start();
      StepController::steps().clear();
      Core::controllerManager.addController(new StepController);
      ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
      TheCounter().Advance(row.measured);
      ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
      EXPECT_NEAR(StepController::steps().back(), row.controllers, 1e-4f) << row.scale << " " << row.measured;
      EXPECT_NEAR(TheProbe().lastStep, row.controls, 1e-4f) << row.scale << " " << row.measured;
    });
  }
}

TEST_F(ApplicationTest, TheFirstSplashFrameStepsFromItselfNotFromTheSetUpBeforeIt) {
  InChild([] {
    // A slow start: every reading of the clock is a quarter second after the one before, so that the
    // set-up between the clock's start and the first frame takes a few quarters.
    TheCounter().SetStride(0.25);
    std::vector<float> steps;
    TheProbe().onUpdate = [&steps](int) {
      steps.push_back(TheProbe().lastStep);
      Core::appInstance->_splashes = steps.size() < 2;
    };
    Start();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], 0.25f, 1e-4f) << "the set-up passed in the first step, past the picture's fade-in";
  });
}

TEST_F(ApplicationTest, TheLoadScreenTurnsAreCountedAndStoredEvenWhenACloseArrivesDuringLoading) {
  struct Row {
    bool close;
    int turnsUpdating;  // the close request takes one turn
  };
  const Row rows[] = {{false, 120}, {true, 119}};
  for (const Row& row : rows) {
    InChild([&] {
      // Every reading of the clock is 4 ms after the one before: a frame's time takes a few turns.
      TheCounter().SetStride(0.004);
      Probe& probe = TheProbe();
      probe.loadTurns = 120;
      probe.closeBeforeLoading = row.close;
      Application& application = Start();
      ASSERT_EQ(probe.loadTurnsSeen.size(), 120u);
      // The first turn that updates draws; later ones draw once the steps since the last drawing make a
      // frame's time. A turn that handles a message neither updates nor draws.
      int updating = 0, drawn = 0;
      float undrawn = -1.0f;
      for (const Probe::LoadTurn& turn : probe.loadTurnsSeen) {
        if (!turn.updated) {
          EXPECT_FALSE(turn.drawn);
          continue;
        }
        ++updating;
        bool due = undrawn < 0.0f || (undrawn += turn.step) >= Application::LOAD_SCREEN_FRAME_SECONDS;
        EXPECT_EQ(turn.drawn, due) << "turn " << updating << " after " << undrawn << " s";
        if (due) {
          undrawn = 0.0f;
          ++drawn;
        }
      }
      EXPECT_EQ(updating, row.turnsUpdating);
      EXPECT_EQ(probe.draws - probe.drawsWhenLoading, drawn);
      EXPECT_GT(drawn, 5) << "the screen keeps being drawn while loading goes on";
      EXPECT_LT(drawn, updating / 2) << "but not for every turn";
      EXPECT_EQ(PermanentStorage::GetGlobalInt("Number of UpdateLoadScreen calls"), 120) << row.close;
      EXPECT_EQ(application._running, !row.close);
      EXPECT_FALSE(application._loading);

      // Outside the loading a load-screen turn does nothing.
      const int draws = probe.draws;
      PostMessageA(application._window->GetHandle(), WM_CLOSE, 0, 0);
      application.UpdateLoadScreen();
      EXPECT_EQ(probe.draws, draws);
      EXPECT_EQ(application._updateLoadScreenCalls, 120);
      EXPECT_EQ(application._running, !row.close) << "the message is still queued";
      if (row.close) {
        application.Run();
        EXPECT_EQ(probe.draws, draws) << "the loop ends at once";
        EXPECT_EQ(application._window, nullptr);
      }
    });
  }
}

TEST_F(ApplicationTest, ACloseDuringTheSplashesSkipsTheMainScriptAndTheLoop) {
  InChild([] {
    Probe& probe = TheProbe();
    probe.loadTurns = 120;
    // A splash loop that missed the close ends after a few frames, for the checks to tell.
    probe.onUpdate = [](int update) {
      PostMessageA(Core::appInstance->_window->GetHandle(), WM_CLOSE, 0, 0);
      Core::appInstance->_splashes = update < 5;
    };
    Application& application = Start();
    EXPECT_FALSE(application._running);
    EXPECT_EQ(probe.drawsWhenLoading, -1) << "\"start.lua\" ran";
    EXPECT_EQ(application._updateLoadScreenCalls, 0);
    const int draws = probe.draws;
    EXPECT_EQ(draws, 1) << "the splash frame before the close";
    EXPECT_EQ(Core::controllerManager.GetPendingCount(), 0u);
    application.Run();
    EXPECT_EQ(probe.draws, draws);
    // The observer of running particle effects waits in the pending list for the first frame.
    EXPECT_EQ(Core::controllerManager.GetPendingCount(), 1u);
  });
}

TEST_F(ApplicationTest, TheScreensaverDrawsOneFrameBeforeLoadingWithoutSplashesAndHidesThePointer) {
  struct Row {
    bool screensaver;
    int updatesBeforeLoading;  // the splash frames update the tree, the screensaver's frame does not
    int displayCount;
  };
  const Row rows[] = {{true, 0, -1}, {false, 1, 0}};
  for (const Row& row : rows) {
    InChild([&] {
      PermanentStorage::SetGlobalBool("temp:ScreensaverMode", row.screensaver);
      int updatesBeforeLoading = -1;
      TheProbe().onUpdate = [&](int update) {
        updatesBeforeLoading = update;
        Core::appInstance->_splashes = false;
      };
      Application& application = Start();
      EXPECT_EQ(TheProbe().drawsWhenLoading, 1) << row.screensaver;
      EXPECT_EQ(std::max(updatesBeforeLoading, 0), row.updatesBeforeLoading) << row.screensaver;
      EXPECT_EQ(DisplayCount(), row.displayCount) << row.screensaver;
      ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
      EXPECT_EQ(DisplayCount(), row.displayCount) << row.screensaver;
    });
  }
}

TEST_F(ApplicationTest, TheCustomCursorIsDrawnAtTheMouseElseTheSystemPointerShows) {
  struct Row {
    bool custom;
    int displayCount;
  };
  const Row rows[] = {{true, -1}, {false, 0}};
  for (const Row& row : rows) {
    InChild([&] {
      PermanentStorage::SetGlobalBool("isCursorCustom", row.custom);
      Application& application = Start(true);
      ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
      PostMessageA(application._window->GetHandle(), WM_MOUSEMOVE, 0, MAKELONG(100, 399));
      ASSERT_NO_FATAL_FAILURE(TurnUntilFrame(application));
      ASSERT_EQ(windowInput.x, 100);
      ASSERT_EQ(windowInput.y, 200);
      EXPECT_EQ(DisplayCount(), row.displayCount) << row.custom;
      Pixels pixels;
      // The hot spot of the normal image is its pixel (4, 30) counted from the lower left.
      samples::Picture picture = samples::CursorNormalPicture();
      D3DCOLOR hotSpot = static_cast<D3DCOLOR>(picture.At(4, 30));
      ASSERT_NE(hotSpot, GREY);
      EXPECT_EQ(pixels.At(100, 199), row.custom ? hotSpot : GREY) << row.custom;
    });
  }
}

}  // namespace
}  // namespace apptest
