// Masks floating-point traps while SDL, Mesa and other C libraries run, and drops their flags after.
#pragma once

#include <cfenv>

namespace platform {

class FloatTrapGuard {
 public:
  FloatTrapGuard() { feholdexcept(&_saved); }
  ~FloatTrapGuard() { fesetenv(&_saved); }
  FloatTrapGuard(const FloatTrapGuard&) = delete;
  FloatTrapGuard& operator=(const FloatTrapGuard&) = delete;

 private:
  fenv_t _saved;
};

}  // namespace platform
