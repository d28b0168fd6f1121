// Test helper: the game's floating-point traps (invalid, divide by zero, overflow) on for a scope.
#pragma once

#include <cfenv>

class FloatTraps {
 public:
  FloatTraps() : _before(fegetexcept()) {
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  }
  ~FloatTraps() {
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(_before);
  }
  FloatTraps(const FloatTraps&) = delete;
  FloatTraps& operator=(const FloatTraps&) = delete;

 private:
  int _before;
};
