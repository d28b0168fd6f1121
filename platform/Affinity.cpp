// Processor affinity through sched_getaffinity and pthread_setaffinity_np.
#include "platform/Affinity.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {
platform::AffinitySystem* affinitySystem = nullptr;

// Only the processors a 32-bit mask can name.
constexpr int MASK_BITS = 32;

DWORD_PTR ToMask(const cpu_set_t& set) {
  DWORD_PTR mask = 0;
  for (int cpu = 0; cpu < MASK_BITS; ++cpu) {
    if (CPU_ISSET(cpu, &set)) {
      mask |= DWORD_PTR(1) << cpu;
    }
  }
  return mask;
}

// Win32 keeps the process mask apart from its threads' masks; Linux has only thread masks, so the
// main thread's mask is taken once, before any binding, and kept.
bool ReadProcessMask(DWORD_PTR* mask) {
  static bool isRead = false;
  static DWORD_PTR processMask = 0;
  if (!isRead) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(getpid(), sizeof(set), &set) != 0) {
      return false;
    }
    processMask = ToMask(set);
    isRead = true;
  }
  *mask = processMask;
  return true;
}
}  // namespace

void platform::SetAffinitySystem(AffinitySystem* system) { affinitySystem = system; }

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(-1); }

HANDLE GetCurrentThread() { return reinterpret_cast<HANDLE>(-2); }

BOOL GetProcessAffinityMask(HANDLE /*process*/, DWORD_PTR* processAffinityMask, DWORD_PTR* systemAffinityMask) {
  if (affinitySystem != nullptr) {
    return affinitySystem->GetProcessMask(processAffinityMask, systemAffinityMask);
  }
  DWORD_PTR mask = 0;
  if (!ReadProcessMask(&mask)) {
    return FALSE;
  }
  long processors = sysconf(_SC_NPROCESSORS_CONF);
  DWORD_PTR systemMask = 0;
  for (long cpu = 0; cpu < processors && cpu < MASK_BITS; ++cpu) {
    systemMask |= DWORD_PTR(1) << cpu;
  }
  *processAffinityMask = mask;
  *systemAffinityMask = systemMask | mask;
  return TRUE;
}

DWORD_PTR SetThreadAffinityMask(HANDLE /*thread*/, DWORD_PTR threadAffinityMask) {
  if (affinitySystem != nullptr) {
    return affinitySystem->SetThreadMask(threadAffinityMask);
  }
  cpu_set_t old;
  CPU_ZERO(&old);
  if (pthread_getaffinity_np(pthread_self(), sizeof(old), &old) != 0) {
    return 0;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu = 0; cpu < MASK_BITS; ++cpu) {
    if ((threadAffinityMask >> cpu) & 1) {
      CPU_SET(cpu, &set);
    }
  }
  if (CPU_COUNT(&set) == 0 || pthread_setaffinity_np(pthread_self(), sizeof(set), &set) != 0) {
    return 0;
  }
  return ToMask(old);
}
