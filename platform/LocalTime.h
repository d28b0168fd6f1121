// The local wall-clock time, with a hook so that tests can fix it.
#pragma once

#include <functional>

namespace platform {

struct LocalTime {
  int year;    // four digits
  int month;   // 1..12
  int day;     // 1..31
  int hour;    // 0..23
  int minute;  // 0..59
  int second;  // 0..59
};

LocalTime GetLocalTime();

// Replaces the clock; an empty function restores the system clock.
void SetLocalTimeHook(std::function<LocalTime()> hook);

}  // namespace platform
