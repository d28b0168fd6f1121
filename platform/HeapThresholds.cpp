// Fixing glibc's allocator thresholds at start.
#include "platform/HeapThresholds.h"

#include <malloc.h>

namespace platform {

void FixHeapThresholds() {
  // Setting either turns off the allocator's own adjustment of both.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(HEAP_MMAP_THRESHOLD));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(HEAP_TRIM_THRESHOLD));
}

}  // namespace platform
