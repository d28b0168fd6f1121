// Entry point of every benchmark program: the layers are wired together as in the game (the control
// factory knows the classes of every library) before the benchmarks build their trees. The program
// works in a temporary folder of its own, so the folder it was started from never matters: what it
// needs of the sample data it reads from the checkout.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "main/ScratchFolder.h"
#include "platform/HeapThresholds.h"
#include "program/ProgramSetup.h"

int main(int argc, char** argv) {
  // As the game does, so that a frame costs here what it costs there.
  platform::FixHeapThresholds();
  if (::chdir(bench::ScratchFolder().c_str()) != 0) {
    return 1;
  }
  InstallProgram();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
