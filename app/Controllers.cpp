// Per-frame controllers: acceptance of added controllers, updates and removal when finished.
#include "app/Controllers.h"

// Moves each added controller from a pending list to a running one, steps it with the frame and
// deletes it once it reports it has finished. Update only marks finished controllers during its
// walk and erases them afterwards, so the walk keeps its place.
IController::IController() : IController("noname") {}

IController::IController(const std::string& name) : _name(name), _isFinished(false), _isPaused(false) {}

IController::~IController() = default;

namespace Core {

ControllerManager controllerManager;

void ControllerManager::addController(IController* controller) {
  _pending.push_back(controller);
  _hasPending = true;
}

void ControllerManager::AcceptPending() {
  // Cleared before the walk: a controller added by one of these updates joins the end of the same
  // list and is updated and spliced too.
  _hasPending = false;
  for (IController* controller : _pending) {
    controller->Update(0.0f);
  }
  _controllers.splice(_controllers.end(), _pending);
}

void ControllerManager::Update(float dt) {
  RemoveFinished();
  for (IController* controller : _controllers) {
    if (controller->IsFinished()) {
      controller->_isFinished = true;
    } else {
      if (!controller->_isPaused) {
        controller->Update(dt);
      }
      controller->_isFinished = false;
    }
  }
  RemoveFinished();
}

void ControllerManager::DeleteFinished() {
  for (std::list<IController*>* list : {&_controllers, &_pending}) {
    for (auto it = list->begin(); it != list->end();) {
      // Asks the controller itself, because _isFinished is refreshed only by Update.
      if ((*it)->IsFinished()) {
        delete *it;
        it = list->erase(it);
      } else {
        ++it;
      }
    }
  }
  _hasPending = !_pending.empty();
}

void ControllerManager::RemoveFinished() {
  for (auto it = _controllers.begin(); it != _controllers.end();) {
    if ((*it)->_isFinished) {
      delete *it;
      it = _controllers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Core
