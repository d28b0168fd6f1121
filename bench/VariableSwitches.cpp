// Variable-driven switches: the per-frame update of 200 switches whose variable is unchanged, against one rebuild.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "IdleControls.h"
#include "core/DataFolder.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/TemplateLib.h"
#include "main/ScratchFolder.h"
#include "storage/PermanentStorage.h"

namespace {

using bench::IdleControl;
using bench::IdleListControl;

// The reader gets begin and end pointers into text, which stays alive for the whole call. The
// result is a new element made from the root, because the local document pointer ends on return.
ObjectSmartPointer<XmlElement> Parse(const std::string& text) {
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  return ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot()));
}

// A storage in the program's temporary folder, the idle controls and the templates "idle a" and "idle b", for
// one benchmark; everything is gone again at its end, before the object registry checks at exit.
class Scene {
 public:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes
  // Storage.xml before Load runs.
  Scene() {
    Core::dataFolder = bench::ScratchFolder();
    std::ofstream(Core::dataFolder + "Storage.xml") << "<Storage><Globals/><ActivePlayer name=\"Bench\"/></Storage>";
    PermanentStorage::Load();
    ControlFactory::RegisterControl("IdleControl", &ControlFactory::Construct<IdleControl>);
    ControlFactory::RegisterControl("IdleListControl", &ControlFactory::Construct<IdleListControl>);
    TemplateLib::AddTemplate("idle a", Parse("<IdleControl><position x=\"0\" y=\"0\"/></IdleControl>"));
    TemplateLib::AddTemplate("idle b", Parse("<IdleControl><position x=\"1\" y=\"1\"/></IdleControl>"));
  }
  // Templates and control names are registered globally, so they are taken out again before the
  // next benchmark run adds the same names.
  ~Scene() {
    TemplateLib::RemoveTemplate("idle a");
    TemplateLib::RemoveTemplate("idle b");
    ControlFactory::UnregisterControl("IdleControl");
    ControlFactory::UnregisterControl("IdleListControl");
    PermanentStorage::Unload();
  }
};

// A player's int "page" switching between the two templates.
std::string SwitchText() {
  // The default of 0 selects "idle a" as long as nothing has stored "page".
  return "<VariableDrivenSwitchControl><position x=\"0\" y=\"0\"/>"
         "<variable type=\"int\" scope=\"local\" name=\"page\" defaultValue=\"0\"/><states>"
         "<state variableValue=\"0\" templateName=\"idle a\"/><state variableValue=\"1\" templateName=\"idle b\"/>"
         "</states></VariableDrivenSwitchControl>";
}

// The control is created with an empty parent. The visited check has to follow creation, since
// that is what reads the elements.
ObjectSmartPointer<Control> Build(const std::string& text) {
  ObjectSmartPointer<XmlElement> xe = Parse(text);
  ObjectSmartPointer<Control> control = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
  xe->CheckAllVisited();
  return control;
}

void BM_UpdateOf200UnchangedSwitches(benchmark::State& state) {
  // Declared before the controls, so the storage and templates are there for as long as the
  // controls live.
  Scene scene;
  std::string text = "<IdleListControl><position x=\"0\" y=\"0\"/><children>";
  for (int i = 0; i < 200; ++i) {
    text += SwitchText();
  }
  ObjectSmartPointer<Control> list = Build(text + "</children></IdleListControl>");
  // Nothing in the loop stores "page", so each pass measures only the updates of switches that
  // have nothing to change.
  for (auto _ : state) {
    list->Update(0.02f);
  }
  // Releases the whole tree while the scene still stands.
  list = ObjectSmartPointer<Control>();
  state.SetLabel("one update of 200 switches per frame, the variable unchanged");
}
BENCHMARK(BM_UpdateOf200UnchangedSwitches)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RebuildOfOneSwitch(benchmark::State& state) {
  Scene scene;
  ObjectSmartPointer<Control> control = Build(SwitchText());
  int frame = 0;
  for (auto _ : state) {
    // Stores 1, 0, 1, 0 and so on. The first value already differs from the default 0, so every
    // iteration brings a change and no update is an idle one.
    PermanentStorage::SetLocalInt("page", ++frame % 2);
    control->Update(0.02f);
  }
  // Drops the switch and its child before the scene removes their templates.
  control = ObjectSmartPointer<Control>();
  state.SetLabel("a new value and the update that rebuilds the child, per frame");
}
BENCHMARK(BM_RebuildOfOneSwitch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
