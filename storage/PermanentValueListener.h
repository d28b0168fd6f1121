// PermanentValueListener: an object told when the last stored value that referenced it lets it go.
#pragma once

#include <cstdint>

#include "core/Object.h"

// Counts the stored values that hold a reference to it; the count's fall to 0 is the only
// notification (OnValueChanged). A listener must be unreferenced before it dies.
class PermanentValueListener : public virtual Interface {
 public:
  PermanentValueListener();
  ~PermanentValueListener() noexcept(false) override;

  // One more stored value holds this listener.
  void Acquire();
  // One stored value less; at 0 the listener is told OnValueChanged.
  void Release();

  // Called when no stored value references this listener any more.
  virtual void OnValueChanged() = 0;

  int32_t _referenceCount;
};
