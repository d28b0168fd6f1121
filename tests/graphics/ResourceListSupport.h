// Resource list tests: the sound system on the recording BASS backend, and a copy of the checkout's sample data.
#pragma once

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/SoundSystem.h"
#include "platform/BassRecorder.h"

namespace resourcelists {

// Lists hand their samples and tracks to the one sound system of the process; this puts it on a
// recorder and, when closed, gives the process a fresh one, so that the next list may use the same
// names again.
class RecordedSound {
 public:
  void Open() {
    _previous = platform::SetBassBackend(&_recorder);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
    _recorder.ClearCalls();
  }
  void Close() {
    Sound::soundSystem.Free();
    // Forgets every sample and track; calls nothing.
    Sound::soundSystem.~SoundSystemImpl();
    new (&Sound::soundSystem) Sound::SoundSystemImpl();
    platform::SetBassBackend(_previous);
  }
  // The sample and stream loads recorded since Open.
  std::vector<std::string> Loads() const {
    std::vector<std::string> loads;
    for (const std::string& call : _recorder.Calls()) {
      if (call.rfind("BASS_SampleLoad", 0) == 0 || call.rfind("BASS_StreamCreateFile", 0) == 0) {
        loads.push_back(call);
      }
    }
    return loads;
  }

  platform::BassRecorder _recorder;
  platform::BassBackend* _previous = nullptr;
};

// Copies the checkout's data folder (fonts, textures, sounds and lists) into folder, which ends in '/'.
inline void CopySampleData(const std::string& folder) {
  std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", folder,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace resourcelists
