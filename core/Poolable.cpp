// The pools' slow paths: cutting chunks and reporting bad sizes. Chunks are never returned.
#include "core/Poolable.h"

#include "core/AssertionFailed.h"

void* Poolable::NewHeapBlock(std::size_t size) { return ::operator new(size); }

void Poolable::DeleteHeapBlock(void* block) { ::operator delete(block); }

void Poolable::ReportSmallBlock(std::size_t size) { Assert(size >= sizeof(void*)); }

// Cuts one chunk into blocks linked from the highest address down to the lowest.
void Poolable::Refill(std::size_t size) {
  char* chunk = static_cast<char*>(::operator new(size * CHUNK_BLOCKS));
  void* next = nullptr;
  for (std::size_t i = 0; i < CHUNK_BLOCKS; ++i) {
    char* block = chunk + i * size;
    std::memcpy(block, &next, sizeof(void*));
    next = block;
  }
  Heads()[size] = next;
  Assert(Heads()[size] != NULL);
}
