// CriticalSection: enter and leave only when enabled.
#include "core/CriticalSection.h"

// Puts a recursive mutex behind the enabled flag, which must not change between an Enter and its
// matching Leave.
void CriticalSection::Enter() {
  if (enabled) {
    _section.lock();
  }
}

void CriticalSection::Leave() {
  if (enabled) {
    _section.unlock();
  }
}

CriticalSectionLock::CriticalSectionLock(CriticalSection& section) : _section(&section) { _section->Enter(); }

CriticalSectionLock::~CriticalSectionLock() { _section->Leave(); }
