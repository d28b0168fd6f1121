// Per-frame controllers and the one list that advances them until each reports it has finished.
#pragma once

#include <list>
#include <string>

namespace Core {
class ControllerManager;
}  // namespace Core

// Something advanced every frame until IsFinished returns true; owned by the manager once added.
// A plain polymorphic class on the ordinary heap, never held by the counted pointers.
class IController {
 public:
  IController();
  explicit IController(const std::string& name);
  virtual ~IController();
  IController(const IController&) = delete;
  IController& operator=(const IController&) = delete;

  // Advances by dt seconds.
  virtual void Update(float dt) = 0;
  // True once the controller is done and may be deleted.
  virtual bool IsFinished() = 0;

  const std::string& GetName() const { return _name; }

 protected:
  std::string _name;
  bool _isFinished;  // written by the manager only
  bool _isPaused;    // a paused controller is skipped by the update

  friend class Core::ControllerManager;
};

namespace Core {

// The list of running controllers. Additions wait in a pending list until the next acceptance, so
// a controller added while the list is walked never disturbs the walk.
class ControllerManager {
 public:
  ControllerManager() = default;
  // Frees the list entries only: controllers that never finished live until the process ends.
  ~ControllerManager() = default;
  ControllerManager(const ControllerManager&) = delete;
  ControllerManager& operator=(const ControllerManager&) = delete;

  // Takes ownership; the controller is first updated when it is accepted.
  void addController(IController* controller);
  // Updates every pending controller with 0 and appends them, in order, to the running list.
  void AcceptPending();
  // Removes finished controllers, updates the others, then removes those that finished.
  void Update(float dt);

  // Deletes the running and pending controllers that report they have finished, updating none. The
  // shutdown calls it once the control tree is gone, so that controllers that end with their controls
  // are not left behind when no frame follows.
  void DeleteFinished();
  bool HasPending() const { return _hasPending; }
  // How many controllers are running (accepted and not yet removed).
  size_t GetControllerCount() const { return _controllers.size(); }
  size_t GetPendingCount() const { return _pending.size(); }

 private:
  void RemoveFinished();

  std::list<IController*> _controllers;
  std::list<IController*> _pending;
  bool _hasPending = false;
};

// The one manager, which scripts see as "kernel".
extern ControllerManager controllerManager;

}  // namespace Core
