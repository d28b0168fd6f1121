// A brief run (QUENBOR_BENCH_BRIEF=1 in the environment, as ctest runs the programs) shows that each
// benchmark still runs to its end rather than measuring it: a benchmark's own iteration count or
// minimum time gives way to a single iteration.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace bench {

inline bool IsBriefRun() {
  const char* value = std::getenv("QUENBOR_BENCH_BRIEF");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The count to give Iterations().
inline int64_t Iterations(int64_t count) { return IsBriefRun() ? 1 : count; }

// The seconds to give MinTime(); in a brief run, less than any iteration takes.
inline double MinTime(double seconds) { return IsBriefRun() ? 1e-9 : seconds; }

}  // namespace bench
