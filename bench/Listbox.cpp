// A list box of 1000 values: one Down key (every item rebuilt through messages and template copies) and one idle frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "controls/ListboxControl.h"
#include "core/XmlDocumentRead.h"
#include "gui/ControlFactory.h"
#include "gui/MessageServer.h"
#include "gui/TemplateLib.h"
#include "IdleControls.h"

namespace {

const int VALUE_COUNT = 1000;
const int KEY_DOWN = 0x28;

// An item that reads what the list box defines in it and does nothing else.
class BenchItemControl : public bench::IdleControl {
 public:
  // Both attributes are read in the constructor; they are the ones that the item templates below
  // fill from "[value]" and "[listboxId]".
  BenchItemControl(WeakObjectSmartPointer<Control> parent, WeakObjectSmartPointer<XmlElement> xe)
      : IdleControl(parent, xe), _value(xe->GetStringAttribute("value")), _listbox(xe->GetStringAttribute("listbox")) {}
  std::string _value;
  std::string _listbox;
};

// Takes the scroll panel's end reports.
class IgnoringReceiver : public MessageReceiver {
 public:
  explicit IgnoringReceiver(WeakObjectSmartPointer<XmlElement> xe) : MessageReceiver(xe) {}
  void AcceptMessage(const std::string&) override {}
};

// The document is local and ends with this call, so the result is a new element built from its
// root, which the caller owns.
ObjectSmartPointer<XmlElement> Parse(const std::string& text) {
  ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
  return ObjectSmartPointer<XmlElement>(new XmlElement(document->GetRoot()));
}

// The list box "L" with values "value 0000" .. "value 0999", the one at index 500 active; items 20
// apart, window of slots 0 .. 9.
class ListboxBench {
 public:
  // The order matters: the item class and the templates are there before the list box that names
  // them, and the list box before the messages, which find it by its name "L".
  ListboxBench() {
    ControlFactory::RegisterControl("BenchItemControl", &ControlFactory::Construct<BenchItemControl>);
    TemplateLib::AddTemplate(
        "bench scroll",
        Parse("<VScrollPanelControl speed=\"1000\" storageMode=\"object\" isButtonDispatcher=\"true\">"
              "<position x=\"0\" y=\"[scrollY]\"/><messageReceiver name=\"[vScrollName]\"/>"
              "<checkpoints base=\"0\" difference=\"[difference]\" amount=\"[amount]\"/>"
              "<children><MutableChildrenListControl><position x=\"0\" y=\"0\"/>"
              "<messageReceiver name=\"[mutableListName]\"/></MutableChildrenListControl></children>"
              "</VScrollPanelControl>"));
    // Both names get the same markup, so an active item costs as much to build as a normal one.
    for (const char* name : {"bench item", "bench active item"}) {
      TemplateLib::AddTemplate(name, Parse("<BenchItemControl value=\"[value]\" listbox=\"[listboxId]\">"
                                           "<position x=\"0\" y=\"[y]\"/></BenchItemControl>"));
    }
    _dispatcher = ObjectSmartPointer<IgnoringReceiver>(
        new IgnoringReceiver(Parse("<r><messageReceiver name=\"L vScroll button dispatcher\"/></r>")));
    ObjectSmartPointer<XmlElement> xe =
        Parse("<ListboxControl><position x=\"0\" y=\"400\"/><messageReceiver name=\"L\"/>"
              "<templates activeItemTemplate=\"bench active item\" normalItemTemplate=\"bench item\" "
              "scrollTemplate=\"bench scroll\"/>"
              "<dimensions itemDistance=\"-20\" minActiveIndex=\"0\" maxActiveIndex=\"9\"/>"
              "<doubleClickMessage value=\"null\" receiver=\"null\"/></ListboxControl>");
    _listbox = ControlFactory::CreateControl(WeakObjectSmartPointer<Control>(), xe);
    for (int i = 0; i < VALUE_COUNT; ++i) {
      MessageServer::SendMessage("L", "add normal " + Value(i));
    }
    // VALUE_COUNT / 2 is 500, so this sends "set active value 0500". The text must equal an added
    // one, which is why both come from Value().
    MessageServer::SendMessage("L", "set active " + Value(VALUE_COUNT / 2));
  }

  // A destructor is noexcept by default, and an exception thrown by the calls below would then end
  // the process. This lets it reach the caller.
  ~ListboxBench() noexcept(false) {
    // Teardown runs against the order of use: the list box first, then the receiver, the templates
    // and the class it was built with.
    _listbox = ObjectSmartPointer<Control>();
    _dispatcher = ObjectSmartPointer<IgnoringReceiver>();
    for (const char* name : {"bench scroll", "bench item", "bench active item"}) {
      TemplateLib::RemoveTemplate(name);
    }
    ControlFactory::UnregisterControl("BenchItemControl");
  }

  // Numbers are padded to four digits, so 7 gives "value 0007". That is 10 characters and the
  // terminator, 11 of the 16 bytes; snprintf would cut a longer text short.
  static std::string Value(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "value %04d", i);
    return text;
  }

  ObjectSmartPointer<Control> _listbox;
  ObjectSmartPointer<IgnoringReceiver> _dispatcher;
};

void BM_ListboxDownKeyOf1000Values(benchmark::State& state) {
  ListboxBench bench;
  // The reference owns nothing. It stays valid because bench holds the control until the function
  // ends.
  ListboxControl& listbox = *bench._listbox.DynamicCast<ListboxControl>().operator->();
  const std::string last = ListboxBench::Value(VALUE_COUNT - 1);
  int keys = 0;
  for (auto _ : state) {
    // From the last value a Down key has no next item to go to, so the selection returns to the
    // middle with the clock stopped. With one item per key, that is 499 keys from index 500 to
    // 999.
    if (listbox.GetActiveValue() == last) {
      state.PauseTiming();
      MessageServer::SendMessage("L", "set active " + ListboxBench::Value(VALUE_COUNT / 2));
      state.ResumeTiming();
    }
    ObjectSmartPointer<KeyDownEvent> key(new KeyDownEvent(10, 10, false, KEY_DOWN));
    // A key press enters through MouseMove, as a KeyDownEvent converts to a MouseMoveEvent
    // pointer. The weak pointer does not keep the event alive; the local key does, for the length
    // of the call.
    listbox.MouseMove(WeakObjectSmartPointer<MouseMoveEvent>(key));
    // The panel follows the scrolling keys at its own speed.
    listbox.Update(1.0f / 60);
    ++keys;
  }
  state.counters["keys"] = keys;
  state.SetLabel("one Down key and one update with 1000 items");
}
BENCHMARK(BM_ListboxDownKeyOf1000Values)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ListboxIdleFrameOf1000Values(benchmark::State& state) {
  ListboxBench bench;
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 800;
    // No key is sent here, so the active value is left alone. The temporary event lives until the
    // end of this statement, which covers the call.
    bench._listbox->MouseMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(x, 300, false)));
    bench._listbox->Update(1.0f / 60);
    bench._listbox->Draw();
  }
  state.SetLabel("one mouse move, update and draw with 1000 items");
}
BENCHMARK(BM_ListboxIdleFrameOf1000Values)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
