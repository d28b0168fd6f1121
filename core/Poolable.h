// Size-class pools: every block below 1024 bytes comes from a free list of exactly its size.
#pragma once

#include <cstddef>

class Poolable {
 public:
  static constexpr std::size_t POOLED_LIMIT = 1024;  // blocks of this size and above come from the heap
  static constexpr std::size_t CHUNK_BLOCKS = 64;    // blocks cut from one heap allocation

  // Returns size bytes, all zero. Never null: an exhausted heap throws std::bad_alloc.
  static void* operator new(std::size_t size);
  // Fills the block with 0xFE and returns it to its size's list (or to the heap when large).
  static void operator delete(void* block, std::size_t size);

  // The free-list heads, one per block size (index = size in bytes).
  static void** Heads();
};
