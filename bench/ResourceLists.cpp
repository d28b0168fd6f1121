// The sample resource list loaded through the resource manager on the OpenGL device, and a template of 50 parameters expanded into a 500-element tree.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <string>

#include "BenchDevice.h"
#include "app/SoundSystem.h"
#include "core/DataFolder.h"
#include "graphics/ResourceManager.h"
#include "gui/TemplateLib.h"
#include "main/BriefRun.h"

namespace {

constexpr int PARAMETERS = 50;
constexpr int ELEMENTS = 500;

// The bench device in a copy of the checkout's data folder, which is the current directory, and
// the sound system on the dummy audio driver.
struct Scene {
  std::string list;  // the text of the sample list
  HWND window;

  Scene() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    window = bench::OpenBenchDevice("ResourceLists");
    std::filesystem::copy(std::string(QUENBOR_SOURCE_DIR) + "/data", Core::dataFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    if (::chdir(Core::dataFolder.c_str()) != 0) {
      std::abort();
    }
    Sound::soundSystem.Init(window);
    std::stringstream text;
    text << std::ifstream("resources/resources.xml").rdbuf();
    list = text.str();
  }
};

Scene& TheScene() {
  static Scene* scene = new Scene();
  return *scene;
}

// The text with the round's number after every value that the expression's second group matches.
std::string NumberValues(const std::string& text, const std::regex& expression, const std::string& round) {
  std::string numbered;
  size_t copied = 0;
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
    const size_t valueEnd = static_cast<size_t>(it->position(2) + it->length(2));
    numbered += text.substr(copied, valueEnd - copied) + round;
    copied = valueEnd;
  }
  return numbered + text.substr(copied);
}

// Writes the sample list as it is but for its fonts, whose names (and the files of those that are not
// aliases) get the round's number: the render device keeps every font for the rest of the run, so a
// name can be loaded only once.
std::string WriteRound(const Scene& scene, int round) {
  const std::string number = std::to_string(round);
  const std::regex fontElement("<font\\s[^>]*>");
  const std::regex fontName("(name|aliasOf)=\"([^\"]*)\"");
  std::string text;
  size_t copied = 0;
  for (std::sregex_iterator it(scene.list.begin(), scene.list.end(), fontElement), end; it != end; ++it) {
    const std::string element = it->str();
    text += scene.list.substr(copied, static_cast<size_t>(it->position()) - copied) +
            NumberValues(element, fontName, number);
    copied = static_cast<size_t>(it->position() + it->length());
    std::smatch name;
    if (element.find("aliasOf=") == std::string::npos && std::regex_search(element, name, fontName)) {
      for (const char* extension : {".png", ".txt"}) {
        std::filesystem::copy_file("fonts/" + name[2].str() + extension, "fonts/" + name[2].str() + number + extension,
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
  const std::string fileName = "resources/round.xml";
  std::ofstream(fileName) << text << scene.list.substr(copied);
  return fileName;
}

// Drops what a list loaded, and gives the process a fresh sound system on the same device.
void Unload(HWND window) {
  ResourceManager& manager = Core::resourceManager;
  manager.Clear();
  manager._frameAnimations.Clear();
  manager._oldAnimations.Clear();
  manager._strings.clear();
  Sound::soundSystem.Free();
  Sound::soundSystem.~SoundSystemImpl();
  new (&Sound::soundSystem) Sound::SoundSystemImpl();
  Sound::soundSystem.Init(window);
}

void BM_LoadSampleList(benchmark::State& state) {
  Scene& scene = TheScene();
  // Rounds count on over repetitions: a font name can be loaded once per run.
  static int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string fileName = WriteRound(scene, round++);
    state.ResumeTiming();
    Core::resourceManager.LoadFromFile(fileName);
    glFinish();
    state.PauseTiming();
    Unload(scene.window);
    state.ResumeTiming();
  }
}

// A list of ELEMENTS items whose labels use PARAMETERS text parameters, each ten times, registered
// while it lives, and the changes that define them all.
struct Expansion {
  ObjectSmartPointer<XmlElement> changes{new XmlElement("changes")};

  // Nothing may be left in the registry when the program ends.
  ~Expansion() { TemplateLib::RemoveTemplate("bench-list"); }

  Expansion() {
    ObjectSmartPointer<XmlElement> content(new XmlElement("list"));
    for (int i = 0; i < ELEMENTS; ++i) {
      ObjectSmartPointer<XmlElement> item(new XmlElement("item"));
      item->SetStringAttribute("label", "[p" + std::to_string(i % PARAMETERS) + "]");
      item->SetStringAttribute("x", std::to_string(i));
      content->AddChildNode(item);
    }
    TemplateLib::AddTemplate("bench-list", content);
    for (int p = 0; p < PARAMETERS; ++p) {
      changes->SetStringAttribute("p" + std::to_string(p), "value " + std::to_string(p));
    }
  }
};

void BM_ExpandTemplate(benchmark::State& state) {
  Expansion expansion;
  for (auto _ : state) {
    ObjectSmartPointer<XmlElement> copy = TemplateLib::CopyTemplate("bench-list");
    TemplateLib::ApplyChanges(expansion.changes, copy);
    TemplateLib::CheckNoParameters(copy);
    // The caller builds from the copy, which reads it all.
    copy->MarkAllVisited();
  }
  state.SetItemsProcessed(state.iterations() * ELEMENTS);
}

}  // namespace

// A fixed count: each round loads its fonts under new names, which the device keeps to the end.
BENCHMARK(BM_LoadSampleList)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(30))->UseRealTime();
BENCHMARK(BM_ExpandTemplate)->Unit(benchmark::kMicrosecond);
