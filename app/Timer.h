// Timer: the frame step from the high-resolution counter; TimePauser: a scoped stop of the game clock.
#pragma once

#include <cstdint>

#include "core/ObjectSmartPointer.h"
#include "storage/Variable.h"

// Stopped after construction and after each Stop; started by Start; paused and resumed between.
// Exactly one Timer may be constructed in a run.
class Timer {
 public:
  // useSingleCore: the stored "useSingleCore" setting; when true the thread is bound at once.
  explicit Timer(const ObjectSmartPointer<Variable<bool>>& useSingleCore);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  static int64_t GetCounter();
  void Start();
  void Pause();
  void Resume();
  // The seconds since Start without the paused time, or the fixed step of a driven run
  // (QUENBOR_FIXED_STEP_MS); a step of 0 or less binds the thread to one processor and becomes
  // 0.001 s (a thread already bound must never see one).
  float Stop();
  // Binds the calling thread to one processor of the process, chosen at random; tells whether
  // the thread had been bound to a single processor already.
  static void SetSingleCoreMode(bool& alreadySingleCoreMode);
  // Seeds the random generator from the counter, or with the seed a driven run gives (QUENBOR_SEED).
  static void SeedRandom();

  // Counts the constructions; each call adds one.
  static int GetCallCount();

  int64_t _startCount;
  int64_t _pauseCount;
  float _tickSeconds;
  bool _isStarted;
  bool _isPaused;
  ObjectSmartPointer<Variable<bool>> _useSingleCore;
};

// While at least one guard lives, the application's timer is paused (only the outermost guard
// pauses and resumes). Nothing is paused while the application is loading, nor when there is no
// application at all (tools and unit tests).
class TimePauser {
 public:
  TimePauser();
  ~TimePauser() noexcept(false);
  TimePauser(const TimePauser&) = delete;
  TimePauser& operator=(const TimePauser&) = delete;

  // Makes the core's clock pause (the storage's commit uses it) a TimePauser of its own.
  static void ServeClockPauses();

  bool _loading;
  bool _hasApplication;  // false: made with no application, the guard does nothing
  static int _counter;
};
