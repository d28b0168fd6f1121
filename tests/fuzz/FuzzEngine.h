// The fuzz targets' engine over the sample data: the recording device and mixer, started once and released at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

#include "FuzzFolder.h"
#include "FuzzReports.h"

#include "app/Image.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/DataFolder.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "platform/BassRecorder.h"
#include "platform/D3D8Recorder.h"
#include "storage/PermanentStorage.h"

namespace fuzzsupport {

// What the engine under test drew and played; one input's calls are enough, so each input clears them.
struct RecordingEngine {
  std::shared_ptr<platform::D3DRecordLog> recordLog = std::make_shared<platform::D3DRecordLog>();
  platform::BassRecorder bass;

  // The device and the mixer, created as the game creates them, with the image buffers the loaders use.
  void Start() {
    std::shared_ptr<platform::D3DRecordLog> log = recordLog;
    platform::SetDirect3DFactory([log](UINT) { return platform::CreateRecordingDirect3D8(log); });
    imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
    decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
    platform::SetBassBackend(&bass);
    CreateDevices();
  }

  // The render device and the sound system, created on the recorders; again after a target released them.
  static void CreateDevices() {
    Render::device.Create(reinterpret_cast<HWND>(0x10), false);
    Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
  }

  void ClearCalls() {
    recordLog->Clear();
    bass.ClearCalls();
  }
};

// The sample game's data in the source tree.
inline const std::filesystem::path SAMPLE_DATA = std::filesystem::path(QUENBOR_SOURCE_DIR) / "data";

// A link in to (which ends in '/') to every entry of from, but for the names left out.
inline void LinkEntries(const std::filesystem::path& from, const std::string& to,
                        std::initializer_list<const char*> leftOut) {
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    bool linked = true;
    for (const char* left : leftOut) {
      linked = linked && name != left;
    }
    std::error_code error;
    if (linked) {
      std::filesystem::create_symlink(entry.path(), to + name, error);
    }
    if (error) {
      std::abort();
    }
  }
}

// Makes the scratch folder the data folder with the players' file given, loads it as the game does,
// and enters the folder: the game reads its data below the current directory, so a target and its
// corpus folders are named by absolute paths, or a merge's child process is not found.
inline void EnterScratchData(const std::string& storage) {
  const std::string& folder = ScratchFolder();
  WriteInput(folder + "Storage.xml", reinterpret_cast<const uint8_t*>(storage.data()), storage.size());
  Core::dataFolder = folder;
  PermanentStorage::Load();
  if (::chdir(folder.c_str()) != 0) {
    std::abort();
  }
}

// Every engine object must be gone when the process ends, or the object list's own check fails: the
// effects, the resources and the device, then the players' file, which a scratch folder does not keep.
inline void ReleaseEngine() {
  Core::particleLibrary.Clear();
  Core::resourceManager.Clear();
  Render::device.Release();
  Core::isDataFolderWritable = false;
  PermanentStorage::Unload();
}

}  // namespace fuzzsupport
