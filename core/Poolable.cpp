// The pools. Chunks are never returned; a freed block is the next one handed out of its size.
#include "core/Poolable.h"

#include <cstring>
#include <new>

#include "core/AssertionFailed.h"

void** Poolable::Heads() {
  static void* heads[POOLED_LIMIT] = {};
  return heads;
}

#ifndef QUENBOR_POOL_TO_HEAP
namespace {

// Cuts one chunk into blocks linked from the highest address down to the lowest.
void Refill(std::size_t size) {
  char* chunk = static_cast<char*>(::operator new(size * Poolable::CHUNK_BLOCKS));
  void* next = nullptr;
  for (std::size_t i = 0; i < Poolable::CHUNK_BLOCKS; ++i) {
    char* block = chunk + i * size;
    std::memcpy(block, &next, sizeof(void*));
    next = block;
  }
  Poolable::Heads()[size] = next;
}

}  // namespace
#endif

void* Poolable::operator new(std::size_t size) {
  Assert(size >= sizeof(void*));
  void* block = nullptr;
#ifdef QUENBOR_POOL_TO_HEAP
  // Memory checkers see each object as its own heap block.
  block = ::operator new(size);
#else
  if (size >= POOLED_LIMIT) {
    block = ::operator new(size);
  } else {
    if (Heads()[size] == nullptr) {
      Refill(size);
      Assert(Heads()[size] != NULL);
    }
    block = Heads()[size];
    std::memcpy(&Heads()[size], block, sizeof(void*));
  }
#endif
  std::memset(block, 0, size);
  return block;
}

void Poolable::operator delete(void* block, std::size_t size) {
  if (block == nullptr) {
    return;
  }
  Assert(size >= sizeof(void*));
  std::memset(block, 0xFE, size);
#ifdef QUENBOR_POOL_TO_HEAP
  ::operator delete(block);
#else
  if (size >= POOLED_LIMIT) {
    ::operator delete(block);
    return;
  }
  std::memcpy(block, &Heads()[size], sizeof(void*));
  Heads()[size] = block;
#endif
}
