// A check that leaves the function with a fallback value when the reporter returns (while unwinding).
#pragma once

#include "core/AssertionFailed.h"

// Like Assert, but when the reporter returns (a failure while an exception propagates) the function
// returns the given value instead of going on with state that the check has just found broken.
#define AssertOrReturn(condition, fallback)                                    \
  do {                                                                         \
    if (__builtin_expect(!(condition), 0)) {                                   \
      ::CheckFailed("Assertion failed", #condition, __FILE__, __LINE__);       \
      return fallback;                                                         \
    }                                                                          \
  } while (false)
