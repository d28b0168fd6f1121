// Stores of the player's variables: the per-frame store of a time counter's view, and stores of a variable
// the game holds to a rule by its name, by a pattern and of none, each beside the same store with no rule
// entered, the cost of the check as every store makes it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/DataFolder.h"
#include "game/GameStoredValueRules.h"
#include "main/ScratchFolder.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"
#include "storage/StoredValueRules.h"

namespace {

// A loaded storage in the program's temporary folder, with the game's rules or with none, for one
// benchmark; the rules the program entered are there again at its end.
class Scene {
 public:
  explicit Scene(bool withRules) {
    Core::dataFolder = bench::ScratchFolder();
    std::ofstream(Core::dataFolder + "Storage.xml") << "<Storage><Globals/><ActivePlayer name=\"Bench\"/></Storage>";
    PermanentStorage::Load();
    if (!withRules) {
      StoredValueRules::Clear();
    }
  }
  ~Scene() {
    PermanentStorage::Unload();
    RegisterGameStoredValueRules();
  }
};

// What a time counter does each frame: its view of "Game field time" stores the time grown by a step.
void BM_TimeCounterStoreEachFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  {
    ObjectSmartPointer<Variable<float>> time(new PermanentVariableOrDef<Local, float>("Game field time", 0.0f));
    for (auto _ : state) {
      time->SetValue(time->GetValue() + 0.02f);
    }
  }
  state.SetLabel(state.range(0) != 0 ? "the game's rules entered" : "no rule entered");
}
BENCHMARK(BM_TimeCounterStoreEachFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A store of an int whose name a rule names as it stands, fits by a pattern, or that no rule names.
void BM_StoreOfAnInt(benchmark::State& state, const char* name) {
  Scene scene(state.range(0) != 0);
  int value = 0;
  for (auto _ : state) {
    PermanentStorage::SetLocalInt(name, value);
    value = (value + 1) & 1023;
  }
  state.SetLabel(state.range(0) != 0 ? "the game's rules entered" : "no rule entered");
}
BENCHMARK_CAPTURE(BM_StoreOfAnInt, byName, "Money")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_StoreOfAnInt, byPattern, "1 goldfish amount")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_StoreOfAnInt, ofNoRule, "visits")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
