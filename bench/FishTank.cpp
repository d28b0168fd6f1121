// A decorative tank of 60 fish (three permanent schools of four among them): one update and one draw per frame on GL.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "BenchDevice.h"
#include "core/Random.h"
#include "core/XmlDocumentRead.h"
#include "game/aquarium/FishTrajectory.h"
#include "game/aquarium/ZOrderControl.h"
#include "graphics/ResourceManager.h"
#include "gui/ControlFactory.h"
#include "storage/PermanentStorage.h"

namespace {

// A fish of the sample's kinds, as the fish templates give them.
std::string Fish(const std::string& kind, const std::string& school) {
  // The names are joined into the markup unescaped, so kind and school must hold no quotes,
  // ampersands or angle brackets.
  return "<FishControl><position x=\"0\" y=\"0\"/><animations side=\"" + kind + "_side\" front=\"" + kind +
         "_front\" back=\"" + kind + "_back\" shadow=\"" + kind +
         "_shadow\"/><fishInfo templateId=\"" + kind +
         "\" acceleration=\"150.0\" accTime=\"1.0\" maxAngle=\"0.25\" maxPause=\"5.0\" minPause=\"2.0\" "
         "minAction=\"10\" minSpeed=\"40.0\" school=\"" + school + "\" race=\"0.3\" curiosity=\"0.3\"/></FishControl>";
}

// 3 zebrafish leading three followers each (12 fish) and 48 goldfish that start occasional schools.
std::string TankText() {
  std::string layout;
  // The two loops write 3 + 48 = 51 elements. The nine followers that bring the tank to 60 have no
  // element here.
  for (int i = 0; i < 3; ++i) {
    layout += Fish("zebrafish", "1.0");
  }
  for (int i = 0; i < 48; ++i) {
    layout += Fish("goldfish", "0.3");
  }
  return "<ZOrderControl minZ=\"0.3\" minY=\"120\" maxY=\"450\" minX=\"60\" maxX=\"740\" invisibleMinX=\"30\" "
         "invisibleMaxX=\"770\" gameMode=\"true\" useStorage=\"false\"><position x=\"0\" y=\"0\"/>"
         "<messageReceiver name=\"bench tank\"/><defaultLayout>" + layout + "</defaultLayout></ZOrderControl>";
}

struct Tank {
  Tank() {
    // The benchmark function runs several times in a process and builds a Tank in each run, while
    // this block must run once: it opens the device and moves the working directory, on which the
    // relative resource path below depends.
    static bool opened = false;
    if (!opened) {
      bench::OpenBenchDevice("FishTank");
      if (::chdir((std::string(QUENBOR_SOURCE_DIR) + "/data").c_str()) != 0) {
        std::abort();
      }
      PermanentStorage::SetLocalBool("Want tutorial", false);
      PermanentStorage::SetLocalBool("inLove", false);
      opened = true;
    }
    Core::resourceManager.LoadFromFile("resources\\aquarium.xml");
    // A fixed seed, set before the fish are built, starts each run from the same random sequence.
    math::SeedRandom(1);
    FishTrajectory::ClearUsedDepths();
    std::string text = TankText();
    document = ObjectSmartPointer<XmlDocument>(new XmlDocumentRead(text.data(), text.data() + text.size()));
    control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), document->GetRoot());
    document->GetRoot()->CheckAllVisited();
  }
  // Nothing of the tank may outlive the program's own objects at exit.
  ~Tank() {
    // Members are destroyed only after this body, so without these resets the control would still
    // exist while the resources are cleared.
    control = ObjectSmartPointer<Control>();
    document = ObjectSmartPointer<XmlDocument>();
    Core::resourceManager.Clear();
  }
  ObjectSmartPointer<XmlDocument> document;
  ObjectSmartPointer<Control> control;
};

void BM_FishTankFrameOf60Fish(benchmark::State& state) {
  Tank tank;
  for (auto _ : state) {
    // The step is fixed at 1/60 s whatever a frame really takes, so 600 iterations simulate ten
    // seconds on a fast or a slow machine.
    tank.control->Update(1.0f / 60.0f);
    Render::device.BeginScene();
    Render::device.Begin2D();
    Render::device.EnableAlphaBlend(true);
    tank.control->Draw();
    Render::device.End2D();
    Render::device.EndScene();
    // GL may queue commands and return early. Waiting here puts the drawing itself into the
    // measured time.
    glFinish();
  }
  state.SetLabel("one tank update and one draw per frame, with glFinish");
}
BENCHMARK(BM_FishTankFrameOf60Fish)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
