// One step of the sample layered animation per frame: the player updates the objects and calls "AnimationDo".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "BenchDevice.h"
#include "app/Controllers.h"
#include "app/LuaInterface.h"
#include "app/ScriptMap.h"
#include "controls/LayeredAnimation.h"
#include "core/XmlDocumentRead.h"
#include "graphics/ParticleEffect.h"
#include "gui/ControlFactory.h"

namespace {

// The sample's "mults.xml" and "mult.lua" with their pictures and effects, read from the checkout.
struct SampleAnimation {
  SampleAnimation() {
    static bool opened = false;
    if (!opened) {
      bench::OpenBenchDevice("LayeredAnimation");
      if (::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()) != 0) {
        std::abort();
      }
      ScriptMap::Open();
      RegisterLuaBindings();
      Core::particleLibrary.LoadParticles("particles.xml");
      Core::particleLibrary.LoadEffects("effects.xml");
      opened = true;
    }
    const std::string text = "<LayeredAnimation><position x=\"70\" y=\"520\"/></LayeredAnimation>";
    document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(text.data(), text.data() + text.size()));
    control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), document->GetRoot());
    document->GetRoot()->CheckAllVisited();
    // The players of earlier runs, whose controls are gone, leave here.
    Core::controllerManager.Update(0.0f);
    Core::controllerManager.AcceptPending();
  }
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<Control> control;
};

void BM_LayeredAnimationStep(benchmark::State& state) {
  SampleAnimation animation;
  benchmark::DoNotOptimize(animation.control);
  for (auto _ : state) {
    Core::controllerManager.Update(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayeredAnimationStep);

}  // namespace
