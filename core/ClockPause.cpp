// The installed clock-pause calls, and the scope that makes and ends one pause.
#include "core/ClockPause.h"

void (*Core::ClockPause::begin)() = nullptr;
void (*Core::ClockPause::end)() = nullptr;

Core::ClockPause::ClockPause() {
  if (begin != nullptr) {
    begin();
  }
}

Core::ClockPause::~ClockPause() noexcept(false) {
  if (end != nullptr) {
    end();
  }
}
