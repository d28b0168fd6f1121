// Win32-shaped high-resolution counter over the monotonic clock, with a hook that tests can drive.
#pragma once

#include <cstdint>

#include "platform/Win32Types.h"

// Counter ticks since an arbitrary start; FALSE when the counter cannot be read.
BOOL QueryPerformanceCounter(int64_t* count);
// Ticks per second; FALSE when there is no counter.
BOOL QueryPerformanceFrequency(int64_t* frequency);

namespace platform {

// A source of counter values other than the clock (tests step it by hand).
class CounterSource {
 public:
  virtual ~CounterSource() = default;
  virtual BOOL Count(int64_t* count) = 0;
  virtual BOOL Frequency(int64_t* frequency) = 0;
};

// Sends both counter calls to the source; null goes back to the monotonic clock.
void SetCounterSource(CounterSource* source);

}  // namespace platform
