// One frame of the sample aquarium screen on GL: its tank with the first visit's fish, its economy and its living scenery.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchDevice.h"
#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "program/ShutdownCore.h"
#include "app/SoundSystem.h"
#include "core/Random.h"
#include "core/XmlDocumentRead.h"
#include "game/aquarium/ZOrderControl.h"
#include "graphics/ParticleEffect.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlContainer.h"
#include "gui/MessageServer.h"
#include "storage/PermanentStorage.h"

namespace {

const float FRAME_TIME = 1.0f / 60.0f;
// Long enough for the added fish to dive in and the scenery to pass its first pauses.
const int SETTLING_FRAMES = 600;

// The game's lists as the main script loads them at start-up, then those the aquarium adds on its first showing.
void LoadGameResources() {
  for (const char* list : {"startup", "resources", "match3", "scenery", "opening_decor", "match3_timer", "logo",
                           "match3_effects", "tank", "shop", "aquarium", "economy", "comfort_flow", "comfort_light",
                           "comfort_feed"}) {
    Core::resourceManager.LoadFromFile(std::string("resources\\") + list + ".xml");
  }
  Core::particleLibrary.LoadParticles("particles.xml");
  Core::particleLibrary.LoadEffects("effects.xml");
  Core::particleLibrary.LoadEffects("effectsInPlace.xml");
  Core::particleLibrary.LoadEffects("openingDecorEffects.xml");
  Core::particleLibrary.LoadEffects("comfortFlowEffects.xml");
  Core::particleLibrary.LoadEffects("comfortLightEffects.xml");
  Core::particleLibrary.LoadEffects("comfortFeedEffects.xml");
  Core::particleLibrary.LoadParticles("timerParticles.xml");
  Core::particleLibrary.LoadEffects("timerEffects.xml");
  Core::particleLibrary.LoadParticles("match3Particles.xml");
  Core::particleLibrary.LoadEffects("match3Effects.xml");
  Core::particleLibrary.LoadEffects("fishEffects.xml");
}

// The device, the sound system on the dummy driver, the sample data folder as the current directory,
// the script functions the screen's messages call and the player's variables; once for the process.
void OpenOnce() {
  static bool opened = false;
  if (opened) {
    return;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  HWND window = bench::OpenBenchDevice("AquariumScreen");
  if (::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()) != 0) {
    std::abort();
  }
  Sound::soundSystem.Init(window);
  ScriptMap::Open();
  RegisterLuaBindings();
  ScriptMap::RunString("function AquariumNews(text) end function EarnMoney(amount) end");
  PermanentStorage::SetLocalInt("Money", 0);
  PermanentStorage::SetLocalBool("Want tutorial", false);
  PermanentStorage::SetLocalBool("inLove", false);
  PermanentStorage::SetLocalString("Current Tank", "1");
  PermanentStorage::SetLocalString("1 Cup", "None");
  LoadGameResources();
  // The engine's own objects and the stored variables must be gone before the statics that track them at exit.
  std::atexit([] {
    ShutdownCore();
    PermanentStorage::Unload();
  });
  opened = true;
}

std::string ReadFile(const std::string& name) {
  std::stringstream text;
  text << std::ifstream(name).rdbuf();
  return text.str();
}

// The screen's text, or without the file control that builds the scenery part.
std::string ScreenText(bool withScenery) {
  std::string text = ReadFile("screens/aquarium.xml");
  if (!withScenery) {
    const std::string::size_type file = text.find("screens\\parts\\scenery.xml");
    const std::string::size_type begin = text.rfind("<XmlFileControl>", file);
    const std::string::size_type end = text.find("</XmlFileControl>", file);
    if (file == std::string::npos || begin == std::string::npos || end == std::string::npos) {
      std::abort();
    }
    text.erase(begin, end + std::string("</XmlFileControl>").size() - begin);
  }
  return text;
}

// The screen made current as the game shows it, a first visit diving in its sample fish, then settled.
struct Screen {
  Screen(bool withScenery, const std::string& deviceState) {
    OpenOnce();
    for (const char* device : {"1 Compressor", "1 Filter", "1 Thermoregulator", "1 Sunlight", "1 Feeder"}) {
      PermanentStorage::SetLocalString(device, deviceState);
    }
    math::SeedRandom(1);
    const bool firstVisit = !PermanentStorage::IsLocalNameDefined("1 Aquarium bottom");
    std::string text = ScreenText(withScenery);
    document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(text.data(), text.data() + text.size()));
    Core::rootContainer = ObjectSmartPointer<ControlContainer>(new ControlContainer(document->GetRoot()));
    document->GetRoot()->CheckAllVisited();
    if (firstVisit) {
      for (const char* kind : {"goldfish", "goldfish", "zebrafish", "hippocampus"}) {
        MessageServer::SendMessage("1 Aquarium bottom", std::string("add ") + kind);
      }
    }
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
      Core::rootContainer->Update(FRAME_TIME);
    }
  }
  ~Screen() {
    Core::rootContainer = ObjectSmartPointer<ControlContainer>();
    document = ObjectSmartPointer<XmlDocument>();
  }
  ObjectSmartPointer<XmlDocument> document;
};

// The comfort devices stand on the screen in every case: "None" draws none of them, "Upgraded" all five.
void RunFrames(benchmark::State& state, bool withScenery, const std::string& deviceState = "None") {
  Screen screen(withScenery, deviceState);
  for (auto _ : state) {
    Core::rootContainer->Update(FRAME_TIME);
    Render::device.BeginScene();
    Render::device.Begin2D();
    Render::device.EnableAlphaBlend(true);
    Core::rootContainer->Draw();
    Render::device.End2D();
    Render::device.EndScene();
    glFinish();
  }
  // What the tank held while timed: the first visit's fish, or those a later visit found kept for the player.
  WeakObjectSmartPointer<ZOrderControl> tank = MessageServer::GetReceiver("1 Aquarium bottom").DynamicCast<ZOrderControl>();
  state.counters["tank_items"] = static_cast<double>(tank->GetChildren().size());
  state.SetLabel(std::string(withScenery ? "the whole screen" : "the screen without its scenery part") +
                 ", comfort devices " + deviceState + ": one update and one draw, with glFinish");
}

void BM_AquariumScreenFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_AquariumScreenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AquariumScreenFrameWithoutScenery(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_AquariumScreenFrameWithoutScenery)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_AquariumScreenFrameWithUpgradedDevices(benchmark::State& state) { RunFrames(state, true, "Upgraded"); }
BENCHMARK(BM_AquariumScreenFrameWithUpgradedDevices)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
