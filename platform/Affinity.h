// Win32-shaped processor affinity of the process and the calling thread, over Linux's CPU sets.
#pragma once

#include <cstdint>

#include "platform/Win32Types.h"

typedef void* HANDLE;
typedef uintptr_t DWORD_PTR;

// Pseudo handles: they stand for "this process" and "this thread" and need no closing.
HANDLE GetCurrentProcess();
HANDLE GetCurrentThread();

// The processors (0..31) the process may run on, as taken at the first call, before any thread
// was bound; the system mask is every processor the system has among them. 0 on failure.
BOOL GetProcessAffinityMask(HANDLE process, DWORD_PTR* processAffinityMask, DWORD_PTR* systemAffinityMask);

// Binds the calling thread to the processors of the mask; returns the thread's previous mask, or
// 0 on failure.
DWORD_PTR SetThreadAffinityMask(HANDLE thread, DWORD_PTR threadAffinityMask);

namespace platform {

// Stands in for the system's affinity calls (tests give a chosen process mask and record the
// binding).
class AffinitySystem {
 public:
  virtual ~AffinitySystem() = default;
  virtual BOOL GetProcessMask(DWORD_PTR* processAffinityMask, DWORD_PTR* systemAffinityMask) = 0;
  virtual DWORD_PTR SetThreadMask(DWORD_PTR threadAffinityMask) = 0;
};

// Null goes back to the real system.
void SetAffinitySystem(AffinitySystem* system);

}  // namespace platform
