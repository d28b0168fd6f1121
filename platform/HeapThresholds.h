// The allocator's thresholds for the whole run, fixed once at start.
#pragma once

#include <cstddef>

namespace platform {

// Blocks up to this size come from the heap; larger ones are mapped on their own.
constexpr std::size_t HEAP_MMAP_THRESHOLD = std::size_t{16} << 20;
// Free memory at the top of the heap beyond this is given back to the system.
constexpr std::size_t HEAP_TRIM_THRESHOLD = std::size_t{32} << 20;

// Sets the C library's mmap and trim thresholds to the values above. Left to itself, the allocator raises
// both whenever a large mapped block is freed, so that how much each frame maps, faults in and gives
// back (the software GL driver's buffers are such blocks) would hang on what start-up happened to
// free. Call it first thing in main. Under the sanitizers, whose allocator ignores it, it does nothing.
void FixHeapThresholds();

}  // namespace platform
