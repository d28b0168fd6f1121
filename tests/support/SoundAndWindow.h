// Game shell tests: the process's sound system on the recording backend, and a real offscreen window as the application's.
#pragma once

#include <gtest/gtest.h>

#include <new>

#include "app/Application.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "app/Window.h"
#include "platform/BassRecorder.h"
#include "platform/GLWindow.h"
#include "support/SharedApplication.h"

namespace shelltest {

// Opens the global sound system on a recorder; Close gives the process a fresh one again.
class RecordedSound {
 public:
  void Open() {
    _previous = platform::SetBassBackend(&recorder);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    recorder.ClearCalls();
  }
  void Close() {
    Sound::soundSystem.Free();
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previous);
  }
  platform::BassRecorder recorder;

 private:
  platform::BassBackend* _previous = nullptr;
};

// The shared application with a window of the offscreen driver, windowed at first, on whatever
// Direct3D factory the test installed. Close releases the device, then the window.
class ApplicationWindow {
 public:
  void Open() {
    Core::appInstance = &testsupport::SharedApplication();
    // Building a control pauses the running game clock.
    if (!Core::appInstance->_timer._isStarted) {
      Core::appInstance->_timer.Start();
    }
    Core::appInstance->_window = ObjectSmartPointer<Window>(new Window(nullptr, SW_SHOW, false));
    ASSERT_STREQ(platform::GetVideoDriverName(), "offscreen");
  }
  void Close() {
    if (Core::appInstance != nullptr) {
      Render::device.Release();
      Core::appInstance->_window = ObjectSmartPointer<Window>();
      Core::appInstance = nullptr;
    }
    platform::ClearMessageQueue();
  }
  Window& Get() const { return *Core::appInstance->_window.operator->(); }
};

}  // namespace shelltest
