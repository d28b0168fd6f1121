// The frame timer, its binding to one processor, and the pausing guard.
#include "app/Timer.h"

#include <memory>
#include <vector>

#include "app/Application.h"
#include "core/ClockPause.h"
#include "core/Random.h"
#include "platform/Affinity.h"
#include "platform/Counter.h"
#include "platform/TestDriver.h"

// Shared by the guards: the number alive that were made with an application, counted during
// loading too.
int TimePauser::_counter = 0;

namespace {

// The pauses opened through the core's clock pause, innermost last.
std::vector<TimePauser*> clockPauses;

// The unique_ptr owns the guard until the list has taken it, so a failing push_back leaks nothing
// and ends the pause again. After release the list's raw pointer is the owner.
void BeginClockPause() {
  auto pauser = std::make_unique<TimePauser>();
  clockPauses.push_back(pauser.get());
  pauser.release();
}

// Needs an earlier BeginClockPause, as back() on an empty list is undefined. The entry goes before
// the delete, because the guard's destructor may throw.
void EndClockPause() {
  TimePauser* pauser = clockPauses.back();
  clockPauses.pop_back();
  delete pauser;
}

}  // namespace

int Timer::GetCallCount() {
  static int callCount = 0;
  return ++callCount;
}

Timer::Timer(const ObjectSmartPointer<Variable<bool>>& useSingleCore)
    : _startCount(0), _pauseCount(0), _tickSeconds(0.0f), _isStarted(false), _isPaused(false), _useSingleCore(useSingleCore) {
  Assert(useSingleCore != NULL);
  int64_t frequency = 0;
  Assert(QueryPerformanceFrequency(&frequency));
  // Seconds for one count: a frequency of 10,000,000 gives 0.0000001.
  _tickSeconds = static_cast<float>(1.0 / static_cast<double>(frequency));
  // The check itself does the counting, so a second Timer fails here.
  Assert(GetCallCount() == 1);
  if (_useSingleCore->GetValue()) {
    bool alreadySingleCoreMode = false;
    SetSingleCoreMode(alreadySingleCoreMode);
    // The thread had one processor anyway, so the setting is turned off.
    if (alreadySingleCoreMode) {
      _useSingleCore->SetValue(false);
    }
  }
}

int64_t Timer::GetCounter() {
  int64_t ans = 0;
  Assert(QueryPerformanceCounter(&ans));
  return ans;
}

void Timer::Start() {
  Assert(!_isStarted);
  _startCount = GetCounter();
  _isStarted = true;
  Assert(!_isPaused);
}

void Timer::Pause() {
  Assert(_isStarted);
  Assert(!_isPaused);
  _pauseCount = GetCounter();
  _isPaused = true;
}

void Timer::Resume() {
  Assert(_isStarted);
  Assert(_isPaused);
  // Moves the start forward by the length of the pause. Started at 1000, paused at 1500 and
  // resumed at 1800, the start becomes 1300, and a Stop at 2000 measures 700 counts.
  _startCount += GetCounter() - _pauseCount;
  _isPaused = false;
}

float Timer::Stop() {
  Assert(_isStarted);
  Assert(!_isPaused);
  float elapsed = static_cast<float>(GetCounter() - _startCount) * _tickSeconds;
  if (long fixedStepMs = platform::DriveFixedStepMs(); fixedStepMs > 0) {
    // A driven run that must repeat itself frame for frame.
    elapsed = static_cast<float>(fixedStepMs) / 1000.0f;
  }
  // The counter stood still or ran backwards. The fixed step is above zero, so a driven run does
  // not come here.
  if (elapsed <= 0.0f) {
    bool alreadySingleCoreMode = false;
    SetSingleCoreMode(alreadySingleCoreMode);
    Assert(!alreadySingleCoreMode);
    elapsed = 0.001f;
  }
  _isStarted = false;
  return elapsed;
}

namespace {
int CountBits(DWORD_PTR mask) {
  int bitCount = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if ((mask >> bit) & 1) {
      ++bitCount;
    }
  }
  return bitCount;
}

// The k-th set bit (k from 1) of the mask, counted from bit 0 upward, as a one-bit mask.
DWORD_PTR NthSetBit(DWORD_PTR mask, int k) {
  for (int bit = 0; bit < 32; ++bit) {
    // k drops only at set bits, thanks to the short circuit: for mask 1011 (binary) and k = 3,
    // bits 0, 1 and 3 are counted and 1000 is returned.
    if (((mask >> bit) & 1) && --k == 0) {
      return DWORD_PTR(1) << bit;
    }
  }
  return 0;
}
}  // namespace

void Timer::SetSingleCoreMode(bool& alreadySingleCoreMode) {
  HANDLE hProcess = GetCurrentProcess();
  Assert(hProcess != NULL);
  DWORD_PTR processAffinityMask = 0;
  DWORD_PTR systemAffinityMask = 0;
  Assert(GetProcessAffinityMask(hProcess, &processAffinityMask, &systemAffinityMask) != 0);
  Assert(processAffinityMask > 0);
  if (processAffinityMask == 1) {
    alreadySingleCoreMode = true;
    return;
  }
  int bitCount = CountBits(processAffinityMask);
  if (bitCount == 1) {
    alreadySingleCoreMode = true;
    return;
  }
  Assert(bitCount > 1);
  // The remainder plus one is a position counted from 1, as NthSetBit expects: with 4 processors,
  // 6 gives 6 % 4 + 1 = 3.
  int k = math::RandomNumber() % bitCount + 1;
  DWORD_PTR threadAffinityMask = NthSetBit(processAffinityMask, k);
  Assert(threadAffinityMask != 0);
  // Clearing the lowest set bit must leave zero, which proves that exactly one bit is set.
  Assert((threadAffinityMask & (threadAffinityMask - 1)) == 0);
  Assert((threadAffinityMask & ~processAffinityMask) == 0);
  DWORD_PTR oldThreadAffinityMask = SetThreadAffinityMask(GetCurrentThread(), threadAffinityMask);
  Assert(oldThreadAffinityMask != 0);
  // The call returned the mask it replaced. A thread already bound is therefore bound anew, and
  // only then reported as bound.
  alreadySingleCoreMode = (oldThreadAffinityMask & (oldThreadAffinityMask - 1)) == 0;
}

void Timer::SeedRandom() {
  std::uint32_t seed = 0;
  if (!platform::DriveSeed(seed)) {
    seed = static_cast<std::uint32_t>(GetCounter() & 0xFFFFFFFF);
  }
  math::SeedRandom(seed);
}

void TimePauser::ServeClockPauses() {
  Core::ClockPause::begin = BeginClockPause;
  Core::ClockPause::end = EndClockPause;
}

// The loading state is copied here and compared again in the destructor, so a guard must not live
// across a change of it.
TimePauser::TimePauser() : _loading(false), _hasApplication(Core::appInstance != nullptr) {
  if (!_hasApplication) {
    return;
  }
  _loading = Core::appInstance->_loading;
  Assert(_counter >= 0);
  // With two nested guards the counter goes 0, 1, 2 and back; the timer pauses on leaving 0 and
  // resumes on reaching it.
  if (_counter == 0 && !_loading) {
    Core::appInstance->_timer.Pause();
  }
  ++_counter;
  Assert(_counter > 0);
}

// May throw because its checks can. It relies on the _hasApplication of construction, so a guard
// that never raised the counter does not lower it.
TimePauser::~TimePauser() noexcept(false) {
  if (!_hasApplication) {
    return;
  }
  Assert(_loading == Core::appInstance->_loading);
  Assert(_counter > 0);
  --_counter;
  if (_counter == 0 && !_loading) {
    Core::appInstance->_timer.Resume();
    Assert(_counter >= 0);
  }
}
