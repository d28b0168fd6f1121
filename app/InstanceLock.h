// The single-instance lock: one running game per user, held by a lock on a file for the whole run.
#pragma once

#include <string>

class InstanceLock {
 public:
  // Tries to take the lock on the file (created when missing) without waiting.
  explicit InstanceLock(const std::string& path);
  // Gives the lock up (the end of the process does the same).
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another holder has the lock: another game is running. A lock file that cannot be
  // opened or locked for any other reason does not stop the game.
  bool IsHeldElsewhere() const { return _heldElsewhere; }

  // $XDG_RUNTIME_DIR/Quenbor.lock, or else /tmp/Quenbor-<uid>.lock.
  static std::string DefaultPath();

 private:
  int _file;  // the open lock file (never inherited by started programs); -1 when none
  bool _heldElsewhere;
};
