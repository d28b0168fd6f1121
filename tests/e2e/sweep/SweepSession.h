// One sweep: its options, and the run that plays the sample game through, measures the plain runs,
// makes the cases, runs each and prints the figures and the faults.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SweepOutcome.h"

namespace sweep {

struct Options {
  std::string game = QUENBOR_GAME_BINARY;
  std::string data = std::string(QUENBOR_SOURCE_DIR) + "/data";
  int jobs = 1;
  bool fixed = false, keep = false, list = false;
  std::uint32_t seed = 1;
  std::vector<std::string> files, cases, families;
  std::string results, faults;
  double hangSeconds = 0.0;  // 0: HANG_FACTOR times the plain run of the case's drive, HANG_FLOOR_SECONDS at least
  double stallFactor = STALL_FACTOR;
  double stallSeconds = STALL_FLOOR_SECONDS;
  long memoryMegabytes = MEMORY_BOUND_MB;
};

// Runs the sweep; its exit code: 0 without a fault, 1 with one, 2 when it could not run.
int RunSweep(const Options& options);

}  // namespace sweep
