// Entry point of every benchmark program: the control factory knows the classes of every library, as
// in the game, before the benchmarks build their trees.
#include <benchmark/benchmark.h>

#include "controls/ControlLibraryRegistration.h"
#include "game/GameControlRegistration.h"

int main(int argc, char** argv) {
  RegisterControlLibrary();
  RegisterGameControls();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
