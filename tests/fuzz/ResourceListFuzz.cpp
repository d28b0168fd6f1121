// libFuzzer target: any "resources\resources.xml" either loads over the sample data or is reported as a data error in words that names the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "FuzzFolder.h"
#include "app/Image.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateReaderRegistration.h"
#include "platform/BassRecorder.h"
#include "platform/D3D8Recorder.h"
#include "platform/MessageBox.h"
#include "storage/PermanentStorage.h"

namespace {

namespace fs = std::filesystem;

const fs::path DATA_FOLDER = fs::path(QUENBOR_SOURCE_DIR) / "data";
const char LIST[] = "resources\\resources.xml";

std::shared_ptr<platform::D3DRecordLog> recordLog;
platform::BassRecorder bass;

// A link to every entry of from in to (which ends in '/'), but for the names left out.
void LinkEntries(const fs::path& from, const std::string& to, std::initializer_list<const char*> leftOut) {
  for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    bool linked = true;
    for (const char* left : leftOut) {
      linked = linked && name != left;
    }
    std::error_code error;
    if (linked) {
      fs::create_symlink(entry.path(), to + name, error);
    }
    if (error) {
      std::abort();
    }
  }
}

// The sample data seen through links, with a folder of its own for the resource lists, so that the
// input can stand in the sample list's place.
void LinkSampleData(const std::string& folder) {
  LinkEntries(DATA_FOLDER, folder, {"resources", "Storage.xml", "log.htm"});
  if (!fs::create_directory(folder + "resources")) {
    std::abort();
  }
  LinkEntries(DATA_FOLDER / "resources", folder + "resources/", {"resources.xml"});
}

void CreateDevices() {
  Render::device.Create(reinterpret_cast<HWND>(0x10), false);
  Sound::soundSystem.Init(reinterpret_cast<HWND>(0x1234));
}

// Forgets everything a list added: the manager's tables, the device's fonts and the sound system's
// samples and tracks, so that the next input may use the same names again.
void ForgetTheList() {
  ResourceManager& manager = Core::resourceManager;
  manager.Clear();
  manager._frameAnimations.Clear();
  manager._oldAnimations.Clear();
  manager._strings.clear();
  Render::device.Release();
  Render::device.~RenderDevice();
  new (&Render::device) RenderDevice();
  Sound::soundSystem.Free();
  Sound::soundSystem.~SoundSystemImpl();
  new (&Sound::soundSystem) Sound::SoundSystemImpl();
}

// Every engine object must be gone when the process ends, or the object list's own check fails.
void ReleaseEverything() {
  ForgetTheList();
  Core::isDataFolderWritable = false;  // the players' file of a scratch folder is not kept
  PermanentStorage::Unload();
}

// What bad data may cause: a report with the caption "Error" that names the list, or the place in a
// file the list led to (a font's description, a picture).
bool IsDataErrorInWords(const std::string& message) {
  return message.rfind("Error: ", 0) == 0 &&
         (message.find(LIST) != std::string::npos || message.find("\nWhile reading ") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  const std::string& folder = fuzzsupport::ScratchFolder();
  LinkSampleData(folder);
  // The device reads a global setting when it is created, so the storage is loaded from a minimal file.
  const char storage[] = "<Storage><Globals/><ActivePlayer name=\"Fuzz\"/></Storage>";
  fuzzsupport::WriteInput(folder + "Storage.xml", reinterpret_cast<const uint8_t*>(storage), sizeof storage - 1);
  Core::dataFolder = folder;
  PermanentStorage::Load();
  // The game reads its data below the current directory; so the target and its corpus folders are
  // named by absolute paths, or a merge's child process is not found.
  if (::chdir(folder.c_str()) != 0) {
    std::abort();
  }
  recordLog = std::make_shared<platform::D3DRecordLog>();
  platform::SetDirect3DFactory([](UINT) { return platform::CreateRecordingDirect3D8(recordLog); });
  imageBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  decodeBuffer = new BYTE[IMAGE_BUFFER_SIZE];
  platform::SetBassBackend(&bass);
  // Lists keep templates.
  RegisterTemplateReader();
  CreateDevices();
  std::atexit(ReleaseEverything);
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteInput(fuzzsupport::ScratchFolder() + "resources/resources.xml", data, size);
  try {
    AssertionCatchScope scope;
    Core::resourceManager.LoadFromFile(LIST);
  } catch (const AssertionFailedException& e) {
    if (!IsDataErrorInWords(e.Message())) {
      std::fprintf(stderr, "A report that is no data error in words:\n%s\n", e.Message().c_str());
      std::abort();
    }
  }
  ForgetTheList();
  CreateDevices();
  recordLog->Clear();  // the recording device and mixer keep every call; one input's calls are enough
  bass.ClearCalls();
  return 0;
}
