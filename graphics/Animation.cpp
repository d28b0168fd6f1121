// Animation: counting the users of an animation.
#include "graphics/Animation.h"

#include "core/AssertionFailed.h"

Animation::~Animation() noexcept(false) { Assert(_referenceCount == 0); }

void Animation::Acquire() {
  Assert(_referenceCount >= 0);
  ++_referenceCount;
  Assert(_referenceCount > 0);
  if (_referenceCount == 1) {
    BeginUse();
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
