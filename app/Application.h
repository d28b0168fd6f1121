// Application: the one object that owns the running program, and the global pointer to it.
#pragma once

#include "app/Timer.h"

// Only the members that other parts of the engine already rely on are declared so far: the
// loading flag and the frame timer, both read by TimePauser.
class Application {
 public:
  // useSingleCore: the stored "useSingleCore" setting that the timer is given.
  explicit Application(const ObjectSmartPointer<Variable<bool>>& useSingleCore);

  bool _loading;  // true only while "start.lua" runs
  Timer _timer;   // measures the frame step
};

namespace Core {
// The one Application; null until it is constructed (and always in tools and unit tests).
extern Application* appInstance;
}  // namespace Core
