// The single-instance lock: one running game per data folder, held by a lock on a file in it for the whole run.
#pragma once

#include <string>

class InstanceLock {
 public:
  // The lock file's name, in the folder that holds "Storage.xml".
  static const char FILE_NAME[];

  // Tries to take the lock on the file without waiting. The file is made when missing, never
  // through a link, and is never read or written: only its lock counts. In a folder that cannot
  // be written an existing file is still locked. A link at the file's name, whether it leads
  // somewhere or nowhere, is never followed nor removed: it is told as a link to be removed.
  explicit InstanceLock(const std::string& path);
  // Gives the lock up (the end of the process does the same).
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when another holder has the lock: another game is running on the folder.
  bool IsHeldElsewhere() const { return _heldElsewhere; }
  // True while this process holds the lock.
  bool IsHeld() const { return _file >= 0; }
  // Why the lock could not be taken (the first open's reason from the system, or the words for a
  // link at the name); empty when it is held, or held elsewhere.
  const std::string& Cause() const { return _cause; }

 private:
  int _file;  // the open lock file (never inherited by started programs); -1 when none
  bool _heldElsewhere;
  std::string _cause;
};
