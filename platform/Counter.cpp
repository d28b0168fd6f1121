// The monotonic clock as a nanosecond counter.
#include "platform/Counter.h"

#include <ctime>

namespace {
// Both counter calls go to this source while it is set and read the monotonic clock otherwise. It
// is not owned here, so it must outlive its use.
platform::CounterSource* counterSource = nullptr;
constexpr int64_t NANOSECONDS_PER_SECOND = 1000000000;
}  // namespace

void platform::SetCounterSource(CounterSource* source) { counterSource = source; }

BOOL QueryPerformanceCounter(int64_t* count) {
  if (counterSource != nullptr) {
    return counterSource->Count(count);
  }
  timespec now;
  // A failed read leaves count unwritten; 2 s and 500 ns count as 2000000500.
  if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    return FALSE;
  }
  *count = static_cast<int64_t>(now.tv_sec) * NANOSECONDS_PER_SECOND + now.tv_nsec;
  return TRUE;
}

BOOL QueryPerformanceFrequency(int64_t* frequency) {
  if (counterSource != nullptr) {
    return counterSource->Frequency(frequency);
  }
  *frequency = NANOSECONDS_PER_SECOND;
  return TRUE;
}
