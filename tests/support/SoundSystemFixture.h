// A sound system on the recording BASS backend, with the log in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "platform/BassRecorder.h"
#include "support/RunFolder.h"
#include "support/TempFolder.h"

namespace testsupport {

class SoundSystemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _previous = platform::SetBassBackend(&_recorder);
    Core::dataFolder = _folder.Path();
  }
  void TearDown() override {
    platform::SetBassBackend(_previous);
    Core::dataFolder = testsupport::RunFolder();
  }

  // Opens the recorded device and forgets the calls that took.
  void Open() {
    _sound.Init(WINDOW);
    ASSERT_TRUE(_recorder.IsInitialised());
    _recorder.ClearCalls();
  }

  // The calls since the last time this was asked, then forgets them.
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls = _recorder.Calls();
    _recorder.ClearCalls();
    return calls;
  }

  std::string Log() const { return _folder.Read("log.htm"); }

  // The failure text of work run inside a catch scope, or "" when nothing failed.
  template <typename Work>
  static std::string FailureOf(Work&& work) {
    try {
      AssertionCatchScope scope;
      work();
    } catch (const AssertionFailedException& failure) {
      return failure.Message();
    }
    return "";
  }

  // The call that sets a channel's volume, as the recorder writes it.
  static std::string SetVolume(DWORD handle, int volume) {
    return "BASS_ChannelSetAttributes(" + std::to_string(handle) + ", -1, " + std::to_string(volume) + ", -101)";
  }

  static inline HWND const WINDOW = reinterpret_cast<HWND>(0x1234);

  TempFolder _folder;
  platform::BassRecorder _recorder;
  platform::BassBackend* _previous = nullptr;
  Sound::SoundSystemImpl _sound;
};

}  // namespace testsupport
