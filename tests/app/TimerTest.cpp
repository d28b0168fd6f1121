// The frame timer on a counter driven by hand: steps, pauses, the processor binding and its limits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "app/Application.h"
#include "core/DataFolder.h"
#include "storage/PermanentStorage.h"
#include "storage/PermanentVariable.h"
#include "storage/PlayerChangeListener.h"
#include "support/RunFolder.h"
#include "support/SharedApplication.h"
#include "support/TempFolder.h"
#include "core/Random.h"
#include "platform/Affinity.h"
#include "platform/Counter.h"

namespace {

// A counter that moves only when told, at 1000 ticks per second.
class ManualCounter : public platform::CounterSource {
 public:
  BOOL Count(int64_t* count) override {
    *count = _now;
    return TRUE;
  }
  BOOL Frequency(int64_t* frequency) override {
    *frequency = 1000;
    return TRUE;
  }
  // The start value is arbitrary, since the tests look only at differences. SetUp does not put the
  // counter back, so it runs on from one test to the next.
  int64_t _now = 5000;
};

// A process restricted to a chosen mask; records the bindings.
class FakeAffinity : public platform::AffinitySystem {
 public:
  // The process may run on processors 1 and 3 by default (0b1010), a part of the eight in the
  // system mask. Tests overwrite _processMask to try other machines.
  BOOL GetProcessMask(DWORD_PTR* processMask, DWORD_PTR* systemMask) override {
    *processMask = _processMask;
    *systemMask = 0xFF;
    return TRUE;
  }
  // Hands back the previous mask, as the Windows call does, where zero would mean failure. That is
  // why _threadMask starts as a non-zero value.
  DWORD_PTR SetThreadMask(DWORD_PTR mask) override {
    DWORD_PTR old = _threadMask;
    _threadMask = mask;
    ++_bindings;
    return old;
  }
  DWORD_PTR _processMask = 0b1010;
  DWORD_PTR _threadMask = 0b1111;
  // Tells a binding that happened from a mask that merely looks right, and shows that a
  // single-processor process is not bound at all.
  int _bindings = 0;
};

// The stored setting the timer is given.
class BoolSetting : public Variable<bool> {
 public:
  explicit BoolSetting(bool value) : _value(value) {}
  bool GetValue() override { return _value; }
  bool HasChanged() override { return false; }
  void SetValue(bool value) override { _value = value; }
  bool _value;
};

// Both fakes are registered by address, so they live at namespace scope and outlast the tests that
// use them.
ManualCounter counter;
FakeAffinity affinity;

// A run constructs one timer only, so the tests of this program share one application.
using testsupport::SharedApplication;

class TimerTest : public ::testing::Test {
 protected:
  // The fakes are installed before the application is asked for, so that a timer built by that
  // call would already meet them.
  void SetUp() override {
    platform::SetCounterSource(&counter);
    platform::SetAffinitySystem(&affinity);
    // Assigning over the object resets its masks and its binding count while the registered
    // address stays valid.
    affinity = FakeAffinity();
    Core::appInstance = &SharedApplication();
    _timer = &SharedApplication()._timer;
  }
  // Takes the application away first, so that a TimePauser created outside these tests finds none
  // and does nothing.
  void TearDown() override {
    Core::appInstance = nullptr;
    platform::SetCounterSource(nullptr);
    platform::SetAffinitySystem(nullptr);
  }
  Timer* _timer;
};

// The seed after which the generator's next number is the given one.
unsigned int SeedDrawing(int number) {
  // A plain search upwards from seed 0 with no upper bound: the number must be one that some seed
  // yields as its first draw, or the loop does not end.
  for (unsigned int seed = 0;; ++seed) {
    math::SeedRandom(seed);
    if (math::RandomNumber() == number) {
      // The comparison has used up the number, so the generator is seeded again to make it the
      // next one drawn.
      math::SeedRandom(seed);
      return seed;
    }
  }
}

TEST_F(TimerTest, TheStepIsTheElapsedCounterTime) {
  _timer->Start();
  // 16 ticks at 1000 per second are 0.016 seconds.
  counter._now += 16;
  EXPECT_FLOAT_EQ(_timer->Stop(), 0.016f);
  EXPECT_FALSE(_timer->_isStarted);
}

// The counter moves by 500 ticks in the first step and not at all in the second, yet both must
// come out as the fixed 20 ms. The child reports through its exit code, 0 or 2, since a failed
// expectation inside it would not reach the parent. The environment variables end with the child.
TEST_F(TimerTest, ADrivenRunStepsByItsFixedStepAndSeedsWithItsSeed) {
  math::SeedRandom(12345);
  // The number the child must draw after Timer::SeedRandom, if that uses the same seed 12345.
  const int first = math::RandomNumber();
  // A new process, so that the program's driver reads the variables set here at its first use.
  EXPECT_EXIT(
      {
        setenv("QUENBOR_FIXED_STEP_MS", "20", 1);
        setenv("QUENBOR_SEED", "12345", 1);
        _timer->Start();
        counter._now += 500;
        const float step = _timer->Stop();
        _timer->Start();
        const float unmoved = _timer->Stop();
        Timer::SeedRandom();
        _exit(step == 0.02f && unmoved == 0.02f && math::RandomNumber() == first ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

// The pauses take 100 + 300 + 50 = 450 ticks, and only the 10 ticks before and the 7 after them
// may count, which makes 0.017.
TEST_F(TimerTest, NestedPausersPauseOnceAndResumeOnceAndThePauseIsLeftOut) {
  _timer->Start();
  counter._now += 10;
  {
    TimePauser outer;
    EXPECT_TRUE(_timer->_isPaused);
    // Taken under the outermost pauser. The comparison further down shows that the nested ones did
    // not move the start of the pause, which would have let paused time into the step.
    const int64_t pausedAt = _timer->_pauseCount;
    counter._now += 100;
    {
      TimePauser middle;
      {
        TimePauser inner;
        EXPECT_EQ(TimePauser::_counter, 3);
        counter._now += 300;
      }
      EXPECT_TRUE(_timer->_isPaused);
    }
    EXPECT_TRUE(_timer->_isPaused);
    EXPECT_EQ(_timer->_pauseCount, pausedAt);
    counter._now += 50;
  }
  EXPECT_FALSE(_timer->_isPaused);
  EXPECT_EQ(TimePauser::_counter, 0);
  counter._now += 7;
  EXPECT_FLOAT_EQ(_timer->Stop(), 0.017f);
}

// With _loading set the timer runs on under a pauser, so the 20 ticks spent there belong to the
// step.
TEST_F(TimerTest, WhileLoadingThePausersOnlyCount) {
  SharedApplication()._loading = true;
  _timer->Start();
  {
    TimePauser pauser;
    EXPECT_FALSE(_timer->_isPaused);
    counter._now += 20;
  }
  // Changed only after the pauser is gone, because a pauser that ends under another loading state
  // than it began with is a failure.
  SharedApplication()._loading = false;
  EXPECT_FLOAT_EQ(_timer->Stop(), 0.020f);
}

// SetUp has set the application, so it is removed here. Without one even the shared count stays at
// 0.
TEST_F(TimerTest, WithoutAnApplicationAPauserDoesNothing) {
  Core::appInstance = nullptr;
  {
    TimePauser pauser;
    EXPECT_EQ(TimePauser::_counter, 0);
  }
  EXPECT_FALSE(_timer->_isPaused);
}

// The check fires when the pauser is destroyed at the end of the block. All of it happens in the
// child, so the shared application keeps its own loading state and its timer stays stopped.
TEST_F(TimerTest, ALoadingStateChangedUnderAPauserFails) {
  EXPECT_EXIT(
      {
        _timer->Start();
        TimePauser pauser;
        SharedApplication()._loading = true;
      },
      ::testing::ExitedWithCode(1), "_loading == Core::appInstance->_loading");
}

// Spends counter time while the storage is committed.
class SlowListener : public PlayerChangeListener {
 public:
  ~SlowListener() noexcept(false) override { BeforeDestruction(); }
  // Each of the two notifications moves the counter by _cost, so a commit that calls both spends
  // 500 ticks.
  void BeforePlayerChange() override { counter._now += _cost; }
  void AfterPlayerChange() override { counter._now += _cost; }
  int64_t _cost = 250;
};

// Of all the ticks only the 30 before and the 3 after the commit may show up in the step, 0.033.
// Time spent in the listener must fall into a pause.
TEST_F(TimerTest, ACommitKeepsItsTimeOutOfTheStep) {
  testsupport::TempFolder folder;
  folder.Write("Storage.xml", "<Storage><Globals/><ActivePlayer name=\"Ann\"/></Storage>");
  Core::dataFolder = folder.Path();
  PermanentStorage::Load();
  _timer->Start();
  counter._now += 30;
  {
    ObjectSmartPointer<SlowListener> slow(new SlowListener);
    PermanentStorage::Commit();
    // Any later notification now costs nothing and cannot disturb the sum.
    slow->_cost = 0;
  }
  EXPECT_FALSE(_timer->_isPaused);
  counter._now += 3;
  EXPECT_FLOAT_EQ(_timer->Stop(), 0.033f);
  // The storage is unloaded and the shared data folder put back while the temporary folder still
  // exists.
  PermanentStorage::Unload();
  Core::dataFolder = testsupport::RunFolder();
}

// Each failing call runs in a child process, so the parent's timer keeps its state from one check
// to the next: the Start below still holds for the checks after it.
TEST_F(TimerTest, MisuseOfTheTimerFails) {
  EXPECT_EXIT(_timer->Stop(), ::testing::ExitedWithCode(1), "_isStarted");
  EXPECT_EXIT(_timer->Pause(), ::testing::ExitedWithCode(1), "_isStarted");
  _timer->Start();
  EXPECT_EXIT(_timer->Start(), ::testing::ExitedWithCode(1), "!_isStarted");
  EXPECT_EXIT(_timer->Resume(), ::testing::ExitedWithCode(1), "_isPaused");
  _timer->Pause();
  EXPECT_EXIT(_timer->Stop(), ::testing::ExitedWithCode(1), "!_isPaused");
  _timer->Resume();
  // The timer is shared with the other tests, so it must be left stopped, or their Start would
  // fail.
  _timer->Stop();
}

// The counter does not move between Start and Stop, so the step is 0. The default mask 0b1010 has
// two set bits and the draw is 3: 3 % 2 = 1 picks the second of them, 0b1000.
TEST_F(TimerTest, ANonPositiveStepBindsTheThreadOnceAndBecomesAMillisecond) {
  SeedDrawing(3);
  _timer->Start();
  EXPECT_FLOAT_EQ(_timer->Stop(), 0.001f);
  EXPECT_EQ(affinity._bindings, 1);
  EXPECT_EQ(affinity._threadMask, DWORD_PTR(0b1000));
  _timer->Start();
  // A second step of 0 is fatal once the thread is bound. It fails in the child only, so the timer
  // is still started here, and the next tick gives a measured 0.001.
  EXPECT_EXIT(_timer->Stop(), ::testing::ExitedWithCode(1), "!alreadySingleCoreMode");
  counter._now += 1;
  EXPECT_FLOAT_EQ(_timer->Stop(), 0.001f);
}

struct Choice {
  DWORD_PTR processMask;
  int draw;
  DWORD_PTR threadMask;
};

// 0b10110 has three set bits. Draw 4 gives 4 % 3 = 1, the second set bit, 0b00100; draw 2 gives
// the third, 0b10000. The 0x80000001 row checks that clear bits in between are skipped right up to
// bit 31.
TEST_F(TimerTest, TheProcessorIsTheDrawModuloTheCountPlusOneThSetBit) {
  const Choice cases[] = {
      {0b1010, 3, 0b1000}, {0b1010, 0, 0b0010}, {0b1010, 1, 0b1000},
      {0b10110, 4, 0b00100}, {0b10110, 2, 0b10000}, {0x80000001u, 1, 0x80000000u},
  };
  for (const Choice& c : cases) {
    affinity = FakeAffinity();
    affinity._processMask = c.processMask;
    SeedDrawing(c.draw);
    // Starts as true, so the false expected below must have been written by the call.
    bool alreadySingleCoreMode = true;
    Timer::SetSingleCoreMode(alreadySingleCoreMode);
    EXPECT_EQ(affinity._threadMask, c.threadMask) << c.processMask << " " << c.draw;
    EXPECT_FALSE(alreadySingleCoreMode);
  }
}

// A mask with one set bit leaves nothing to choose, wherever that bit is, so the call reports true
// and binds nothing. A mask of 0 is a failed assertion.
TEST_F(TimerTest, ASingleProcessorProcessIsAlreadyBound) {
  for (DWORD_PTR mask : {DWORD_PTR(1), DWORD_PTR(0b100)}) {
    affinity._processMask = mask;
    bool alreadySingleCoreMode = false;
    Timer::SetSingleCoreMode(alreadySingleCoreMode);
    EXPECT_TRUE(alreadySingleCoreMode);
    EXPECT_EQ(affinity._bindings, 0);
  }
  affinity._processMask = 0;
  bool ignored = false;
  EXPECT_EXIT(Timer::SetSingleCoreMode(ignored), ::testing::ExitedWithCode(1), "processAffinityMask > 0");
}

// The shared application already holds a timer, so the one constructed in the child is the second
// and fails the count check.
TEST_F(TimerTest, ASecondTimerFails) {
  SharedApplication();
  EXPECT_EXIT(Timer second(ObjectSmartPointer<Variable<bool>>(new BoolSetting(false))), ::testing::ExitedWithCode(1),
              "GetCallCount\\(\\) == 1");
}

// A plain TEST, because TimerTest's SetUp would fetch the shared application and its timer. With
// mask 1 the constructor must store false and bind nothing. The child removes its folder itself,
// since _exit runs no destructors.
TEST(TimerConstruction, TheStoredSingleCoreSettingIsTurnedOffOnASingleProcessor) {
  // Runs in a process of its own, whose one timer this is.
  EXPECT_EXIT(
      {
        testsupport::TempFolder folder;
        folder.Write("Storage.xml", "<Storage><Globals><Variable name=\"useSingleCore\" type=\"bool\" value=\"true\"/>"
                                    "</Globals><ActivePlayer name=\"Ann\"/></Storage>");
        Core::dataFolder = folder.Path();
        PermanentStorage::Load();
        platform::SetCounterSource(&counter);
        platform::SetAffinitySystem(&affinity);
        affinity._processMask = 1;
        Timer timer{ObjectSmartPointer<Variable<bool>>(new PermanentVariableOrDef<Global, bool>("useSingleCore", false))};
        const int code = PermanentStorage::GetGlobalBool("useSingleCore") || affinity._bindings != 0 ? 2 : 0;
        folder.RemoveNow();
        _exit(code);
      },
      ::testing::ExitedWithCode(0), "");
}

// The default mask has two processors, so the setting stays true and the thread is bound once. The
// test keeps its own pointer to the setting to read it after the timer has been given it.
TEST(TimerConstruction, SingleCoreSettingBindsAtConstruction) {
  EXPECT_EXIT(
      {
        platform::SetCounterSource(&counter);
        platform::SetAffinitySystem(&affinity);
        ObjectSmartPointer<BoolSetting> setting(new BoolSetting(true));
        Timer timer{ObjectSmartPointer<Variable<bool>>(setting)};
        _exit(setting->_value && affinity._bindings == 1 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
