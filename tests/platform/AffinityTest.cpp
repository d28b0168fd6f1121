// The real affinity and counter calls of this machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/Affinity.h"
#include "platform/Counter.h"

namespace {

TEST(Affinity, TheProcessMaskNamesAtLeastOneProcessor) {
  DWORD_PTR processMask = 0;
  DWORD_PTR systemMask = 0;
  ASSERT_NE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask), 0);
  EXPECT_NE(processMask, 0u);
  // No bit may lie outside the system mask: process 0101 with system 1111 leaves 0, while process
  // 10000 would leave a bit.
  EXPECT_EQ(processMask & ~systemMask, 0u);
}

// Masking with the two's complement keeps the lowest set bit, so 1100 gives 0100. The first call
// returns the mask before binding, the second the single bit just set. The child reports through
// its exit code: 0 if all three comparisons hold, otherwise 2.
TEST(Affinity, BindingTheThreadReturnsTheOldMaskAndKeepsTheProcessMask) {
  // In a process of its own, so that this program's thread stays unbound.
  EXPECT_EXIT(
      {
        DWORD_PTR processMask = 0;
        DWORD_PTR systemMask = 0;
        GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask);
        DWORD_PTR lowest = processMask & (~processMask + 1);
        DWORD_PTR old = SetThreadAffinityMask(GetCurrentThread(), lowest);
        DWORD_PTR again = SetThreadAffinityMask(GetCurrentThread(), lowest);
        DWORD_PTR stillProcess = 0;
        GetProcessAffinityMask(GetCurrentProcess(), &stillProcess, &systemMask);
        _exit(old == processMask && again == lowest && stillProcess == processMask ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Counter, RunsForwardAtItsFrequency) {
  int64_t frequency = 0;
  int64_t first = 0;
  int64_t second = 0;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency, 1000000000);
  ASSERT_TRUE(QueryPerformanceCounter(&first));
  ASSERT_TRUE(QueryPerformanceCounter(&second));
  // Two readings in a row may fall on the same tick, so equality is allowed.
  EXPECT_GE(second, first);
}

}  // namespace
