// Building a 500-control tree from parsed XML through the factories: plain controls, and definitions
// written among controls, each of which the factory wraps in a generated container.
#include <benchmark/benchmark.h>

#include <string>

#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "IdleControls.h"

namespace {

using bench::IdleControl;
using bench::IdleListControl;

// A root list of nine lists of 54 leaves and four more leaves: 500 controls in all.
std::string TreeText(const std::string& leaf) {
  std::string text = "<ControlContainer><IdleListControl><position x=\"0\" y=\"0\"/><children>";
  for (int list = 0; list < 9; ++list) {
    text += "<IdleListControl><position x=\"3\" y=\"4\"/><children>";
    for (int control = 0; control < 54; ++control) {
      text += leaf;
    }
    text += "</children></IdleListControl>";
  }
  for (int control = 0; control < 4; ++control) {
    text += leaf;
  }
  return text + "</children></IdleListControl></ControlContainer>";
}

void BuildTrees(benchmark::State& state, const std::string& leaf) {
  ControlFactory::RegisterControl("IdleControl", &ControlFactory::Construct<IdleControl>);
  ControlFactory::RegisterControl("IdleListControl", &ControlFactory::Construct<IdleListControl>);
  std::string text = TreeText(leaf);
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  WeakObjectSmartPointer<XmlElement> root = document->GetRoot();
  for (auto _ : state) {
    root->ClearAllVisited();
    ObjectSmartPointer<ControlContainer> container(new ControlContainer(root));
    benchmark::DoNotOptimize(container._object);
    root->CheckAllVisited();
    container = ObjectSmartPointer<ControlContainer>();
  }
  state.SetLabel("one build and release of 500 controls");
  ControlFactory::UnregisterControl("IdleControl");
  ControlFactory::UnregisterControl("IdleListControl");
}

void BM_Build500Controls(benchmark::State& state) {
  BuildTrees(state, "<IdleControl><position x=\"1\" y=\"2\"/></IdleControl>");
}
BENCHMARK(BM_Build500Controls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 490 of the controls are generated containers around a message definition that sends nothing.
void BM_Build500ControlsWrappingDefinitions(benchmark::State& state) {
  BuildTrees(state, "<CreationMessageDefinition><construction receiver=\"null\" message=\"null\"/>"
                    "<destruction receiver=\"null\" message=\"null\"/></CreationMessageDefinition>");
}
BENCHMARK(BM_Build500ControlsWrappingDefinitions)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
