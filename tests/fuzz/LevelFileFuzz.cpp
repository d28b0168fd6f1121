// libFuzzer target: any "VmLevels.xml" either gives the match-three field its first level or is
// reported. The field is the sample screen's, built over the sample data as the game builds it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzEngine.h"
#include "FuzzFolder.h"
#include "app/ScriptMap.h"
#include "controls/ControlLibraryRegistration.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "core/XmlDocumentRead.h"
#include "game/GameControlRegistration.h"
#include "game/match3/RifGameFieldControl.h"
#include "gui/TemplateReaderRegistration.h"
#include "platform/MessageBox.h"
#include "storage/PermanentStorage.h"

namespace {

namespace fs = std::filesystem;

fuzzsupport::RecordingEngine engine;
ObjectSmartPointer<Control> field;  // the sample screen's match-three field

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample data seen through links, but for the files a run writes or the input replaces.
void LinkSampleData(const std::string& folder) {
  fuzzsupport::LinkEntries(fuzzsupport::SAMPLE_DATA, folder, {"VmLevels.xml", "Storage.xml", "log.htm"});
}

void WriteSampleLevels() {
  const std::string levels = ReadFile(fuzzsupport::SAMPLE_DATA / "VmLevels.xml");
  fuzzsupport::WriteInput(fuzzsupport::ScratchFolder() + "VmLevels.xml", reinterpret_cast<const uint8_t*>(levels.data()),
                          levels.size());
}

// The field element of the sample match-three screen.
std::string SampleFieldElement() {
  const std::string screen = ReadFile(fuzzsupport::SAMPLE_DATA / "screens" / "match3.xml");
  const std::string endTag = "</RifGameFieldControl>";
  const size_t begin = screen.find("<RifGameFieldControl>");
  const size_t end = screen.find(endTag);
  if (begin == std::string::npos || end == std::string::npos) {
    std::abort();
  }
  return screen.substr(begin, end + endTag.size() - begin);
}

// What the field draws, plays and calls: the sample lists on the recording device and mixer, empty
// effects, and the three script functions the game's scripts define.
void LoadFieldResources() {
  engine.Start();
  // The sample lists keep templates.
  RegisterTemplateReader();
  for (const char* list : {"resources.xml", "match3.xml", "match3_timer.xml", "match3_effects.xml",
                           "match3_hints.xml", "match3_field.xml", "match3_frame.xml", "match3_input.xml",
                           "match3_flow.xml"}) {
    Core::resourceManager.LoadFromFile(std::string("resources\\") + list);
  }
  for (const char* effect : {"TimerBubbles", "QuenborStartLevel", "CreateBonusEffect", "NoMovesReshuffle"}) {
    Core::particleLibrary.effects[effect] = ParticleEffect();
  }
  ScriptMap::Open();
  ScriptMap::RunString(
      "function LevelTime(fileTime) return fileTime end function TimeBonusK(levelTime) return 7 end "
      "function ScoreBonusK(unused) return 1.5 end");
}

// Every engine object must be gone when the process ends, or the object list's own check fails.
void ReleaseEverything() {
  WriteSampleLevels();  // the field reads the level file once more as it goes
  field = ObjectSmartPointer<Control>();
  fuzzsupport::ReleaseEngine();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  RegisterControlLibrary();
  RegisterGameControls();
  LinkSampleData(fuzzsupport::ScratchFolder());
  fuzzsupport::EnterScratchData("<Storage><Globals/><ActivePlayer name=\"Fuzz\"/></Storage>");
  LoadFieldResources();
  // The field is built once, on the sample levels; each input is then loaded into it.
  WriteSampleLevels();
  const std::string element = SampleFieldElement();
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(element.data(), element.data() + element.size()));
  field = ObjectSmartPointer<Control>(new RifGameFieldControl(WeakObjectSmartPointer<Control>(), document->GetRoot()));
  document->GetRoot()->CheckAllVisited();
  std::atexit(ReleaseEverything);
  Core::dataFolder = "/nonexistent-quenbor-fuzz/";  // an unwritable log: failures are not logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteInput(fuzzsupport::ScratchFolder() + "VmLevels.xml", data, size);
  // The first level of the file, as a field that starts afresh loads it.
  std::string id;
  try {
    AssertionCatchScope scope;
    field.DynamicCast<RifGameFieldControl>()->LoadLevel(id);
  } catch (const AssertionFailedException&) {
  }
  engine.ClearCalls();
  return 0;
}
