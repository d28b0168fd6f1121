// A lock that locks only when enabled; the engine runs on one thread and never enables it.
#pragma once

#include <mutex>

class CriticalSection {
 public:
  void Enter();
  void Leave();

  bool enabled = false;

 private:
  std::recursive_mutex _section;
};

// Holds a CriticalSection entered for the guard's lifetime.
class CriticalSectionLock {
 public:
  explicit CriticalSectionLock(CriticalSection& section);
  ~CriticalSectionLock();
  CriticalSectionLock(const CriticalSectionLock&) = delete;
  CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

 private:
  CriticalSection* _section;
};
