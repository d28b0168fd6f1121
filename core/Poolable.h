// Size-class pools: every block below 1024 bytes comes from a free list of exactly its size.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>

class Poolable {
 public:
  static constexpr std::size_t POOLED_LIMIT = 1024;  // blocks of this size and above come from the heap
  static constexpr std::size_t CHUNK_BLOCKS = 64;    // blocks cut from one heap allocation
  static constexpr std::size_t INLINE_FILL_LIMIT = 64;  // larger fills call the library's memset

  // Returns size bytes, all zero. Never null: an exhausted heap throws std::bad_alloc.
  // Inline, so that a class's own size is a constant here: the fill and the list are a few
  // instructions, and only refills and reports are calls.
  static void* operator new(std::size_t size) {
    if (__builtin_expect(size < sizeof(void*), 0)) {
      ReportSmallBlock(size);
    }
    void* block = nullptr;
#ifdef QUENBOR_POOL_TO_HEAP
    // Memory checkers see each object as its own heap block.
    block = NewHeapBlock(size);
#else
    if (size >= POOLED_LIMIT) {
      block = NewHeapBlock(size);
    } else {
      void** heads = Heads();
      if (__builtin_expect(heads[size] == nullptr, 0)) {
        Refill(size);
      }
      block = heads[size];
      std::memcpy(&heads[size], block, sizeof(void*));
    }
#endif
    Fill(block, 0, size);
    return block;
  }

  // Fills the block with 0xFE and returns it to its size's list (or to the heap when large).
  static void operator delete(void* block, std::size_t size) {
    if (block == nullptr) {
      return;
    }
    if (__builtin_expect(size < sizeof(void*), 0)) {
      ReportSmallBlock(size);
    }
    Fill(block, 0xFE, size);
#ifdef QUENBOR_POOL_TO_HEAP
    DeleteHeapBlock(block);
#else
    if (size >= POOLED_LIMIT) {
      DeleteHeapBlock(block);
      return;
    }
    void** heads = Heads();
    std::memcpy(block, &heads[size], sizeof(void*));
    heads[size] = block;
#endif
  }

  // The free-list heads, one per block size (index = size in bytes).
  static void** Heads() {
    static void* heads[POOLED_LIMIT] = {};
    return heads;
  }

 private:
  // A small constant fill becomes a few stores. A large one the compiler would expand into a string
  // instruction that is slower than the library's memset, so the size is hidden from it there.
  static void Fill(void* block, int value, std::size_t size) {
    if (size > INLINE_FILL_LIMIT) {
      __asm__("" : "+r"(size));
    }
    std::memset(block, value, size);
  }

  // The global heap, out of line: inlined, the compiler would pair the global new with this class's
  // delete in its cleanups and report them as mismatched.
  [[gnu::noinline]] static void* NewHeapBlock(std::size_t size);
  [[gnu::noinline]] static void DeleteHeapBlock(void* block);

  // Cuts a new chunk for the size's empty list and checks that the list has a head now.
  [[gnu::noinline]] static void Refill(std::size_t size);
  // The report of a block too small for the free-list link; returns only while unwinding.
  [[gnu::cold, gnu::noinline]] static void ReportSmallBlock(std::size_t size);
};
