// The reference count of value listeners.
#include "storage/PermanentValueListener.h"

// Counts references to a listener and calls OnValueChanged inside the Release that takes the count
// from 1 to 0; with two holders, the first Release only decrements.
PermanentValueListener::PermanentValueListener() : _referenceCount(0) {}

PermanentValueListener::~PermanentValueListener() noexcept(false) { Assert(_referenceCount == 0); }

void PermanentValueListener::Acquire() {
  Assert(_referenceCount >= 0);
  ++_referenceCount;
  Assert(_referenceCount > 0);
}

void PermanentValueListener::Release() {
  Assert(_referenceCount > 0);
  --_referenceCount;
  Assert(_referenceCount >= 0);
  if (_referenceCount == 0) {
    OnValueChanged();
  }
}
