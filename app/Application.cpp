// The global application pointer and the members constructed so far.
#include "app/Application.h"

#include "app/SoundSystem.h"
#include "core/AssertionFailed.h"

Application* Core::appInstance = nullptr;

Application::Application(const ObjectSmartPointer<Variable<bool>>& useSingleCore)
    : _running(true), _needsRedraw(false), _loading(false), _splashes(true), _paused(false),
      _timer(useSingleCore) {
  TimePauser::ServeClockPauses();
}

void Application::UpdateLoadScreen() {
  if (!_loading) {
    return;
  }
}

void Application::Deactivate() {
  if (!_paused && !_splashes) {
    Sound::soundSystem.Pause();
    _paused = true;
  }
}

void Application::Activate() {
  if (_paused) {
    Sound::soundSystem.Resume();
    _paused = false;
  }
}

bool IsMessageBoxShowing() { return openMessageBoxCount > 0; }
