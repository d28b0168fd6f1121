// Installed: the one implementation of an interface that a lower layer declares and a layer above installs.
#pragma once

#include "core/AssertionFailed.h"

// The implementation is not owned; setting null removes it. One slot per interface type.
template <class T>
class Installed {
 public:
  static void Set(T* implementation) { _implementation = implementation; }
  // Null while none is installed.
  static T* Get() { return _implementation; }
  // For callers that cannot go on without one: a failed check while none is installed.
  static T& Required() {
    Assert(_implementation != nullptr);
    return *_implementation;
  }

 private:
  static inline T* _implementation = nullptr;
};
