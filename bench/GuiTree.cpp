// One frame of input and drawing through the root container over a tree of 1000 controls that do no work of their own.
#include <benchmark/benchmark.h>

#include <string>

#include "core/XmlDocumentRead.h"
#include "gui/ControlContainer.h"
#include "gui/ControlFactory.h"
#include "IdleControls.h"

namespace {

using bench::IdleControl;
using bench::IdleListControl;

// A root list of nine lists of 110 controls each: 1000 controls in all.
std::string TreeText() {
  std::string leaf = "<IdleControl><position x=\"1\" y=\"2\"/></IdleControl>";
  std::string text = "<ControlContainer><IdleListControl><position x=\"0\" y=\"0\"/><children>";
  // The count is 1 root list + 9 lists + 9 * 110 leaves = 1000. The enclosing ControlContainer is
  // not among them.
  for (int list = 0; list < 9; ++list) {
    text += "<IdleListControl><position x=\"3\" y=\"4\"/><children>";
    for (int control = 0; control < 110; ++control) {
      text += leaf;
    }
    text += "</children></IdleListControl>";
  }
  return text + "</children></IdleListControl></ControlContainer>";
}

void BM_MouseMoveAndDrawOf1000Controls(benchmark::State& state) {
  // The tree names these two classes, so they must be registered before the container is built
  // from it.
  ControlFactory::RegisterControl("IdleControl", &ControlFactory::Construct<IdleControl>);
  ControlFactory::RegisterControl("IdleListControl", &ControlFactory::Construct<IdleListControl>);
  std::string text = TreeText();
  ObjectSmartPointer<XmlDocument> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  document->GetRoot()->GetName();
  ObjectSmartPointer<ControlContainer> container(new ControlContainer(document->GetRoot()));
  document->GetRoot()->CheckAllVisited();
  int x = 0;
  for (auto _ : state) {
    // Steps of 7 modulo 800 keep x in 0 .. 799 (798 is followed by 5). As 7 and 800 share no
    // factor, x takes 800 different values before it repeats, and no two successive moves have the
    // same position.
    x = (x + 7) % 800;
    container->MouseMove(x, 300);
    container->Draw();
  }
  state.SetLabel("one mouse move and one draw (with its own move) per frame");
  // Left to the end of the scope, the container would go after the classes are unregistered.
  // Dropping it here takes the controls away first.
  container = ObjectSmartPointer<ControlContainer>();
  ControlFactory::UnregisterControl("IdleControl");
  ControlFactory::UnregisterControl("IdleListControl");
}
BENCHMARK(BM_MouseMoveAndDrawOf1000Controls)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
