// libFuzzer target: any "resources\resources.xml" either loads over the sample data or is reported as a data error in words that names the file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "FuzzEngine.h"
#include "FuzzFolder.h"
#include "app/RenderDevice.h"
#include "app/SoundSystem.h"
#include "core/DataFolder.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateReaderRegistration.h"
#include "platform/MessageBox.h"
#include "storage/PermanentStorage.h"

namespace {

namespace fs = std::filesystem;

const char LIST[] = "resources\\resources.xml";

fuzzsupport::RecordingEngine engine;

// The sample data seen through links, with a folder of its own for the resource lists, so that the
// input can stand in the sample list's place.
void LinkSampleData(const std::string& folder) {
  fuzzsupport::LinkEntries(fuzzsupport::SAMPLE_DATA, folder, {"resources", "Storage.xml", "log.htm"});
  if (!fs::create_directory(folder + "resources")) {
    std::abort();
  }
  fuzzsupport::LinkEntries(fuzzsupport::SAMPLE_DATA / "resources", folder + "resources/", {"resources.xml"});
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  LinkSampleData(fuzzsupport::ScratchFolder());
  // The device reads a global setting when it is created, so the storage is loaded from a minimal file.
  fuzzsupport::EnterScratchData("<Storage><Globals/><ActivePlayer name=\"Fuzz\"/></Storage>");
  // Lists keep templates.
  RegisterTemplateReader();
  engine.Start();
  std::atexit(ReleaseEverything);
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteInput(fuzzsupport::ScratchFolder() + "resources/resources.xml", data, size);
  fuzzsupport::RequireDataErrorsInWords(LIST, [] { Core::resourceManager.LoadFromFile(LIST); });
  ForgetTheList();
  fuzzsupport::RecordingEngine::CreateDevices();
  engine.ClearCalls();  // the recording device and mixer keep every call; one input's calls are enough
  return 0;
}
