// The global application pointer and the members constructed so far.
#include "app/Application.h"

Application* Core::appInstance = nullptr;

Application::Application(const ObjectSmartPointer<Variable<bool>>& useSingleCore)
    : _loading(false), _timer(useSingleCore) {
  TimePauser::ServeClockPauses();
}
