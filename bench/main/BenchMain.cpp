// Entry point of every benchmark program: the layers are wired together as in the game (the control
// factory knows the classes of every library) before the benchmarks build their trees.
#include <benchmark/benchmark.h>

#include "program/ProgramSetup.h"

int main(int argc, char** argv) {
  InstallProgram();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
