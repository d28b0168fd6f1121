// Animation: counting the users of an animation.
#include "graphics/Animation.h"

#include "core/AssertionFailed.h"

Animation::~Animation() noexcept(false) { Assert(_referenceCount == 0); }

void Animation::Acquire() {
  Assert(_referenceCount >= 0);
  ++_referenceCount;
  Assert(_referenceCount > 0);
  if (_referenceCount == 1) {
    // A use that fails (thrown inside a catch scope) leaves no user behind.
    try {
      BeginUse();
    } catch (...) {
      --_referenceCount;
      throw;
    }
  }
}

void Animation::Release() {
  Assert(_referenceCount > 0);
  --_referenceCount;
  Assert(_referenceCount >= 0);
  if (_referenceCount == 0) {
    EndUse();
  }
}
