// Pooled objects against plain new/delete, and hard pointers against std::shared_ptr.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/ObjectSmartPointer.h"

namespace {

template <std::size_t SIZE>
struct PooledObject : public Interface {
  char payload[SIZE - sizeof(Interface) > 0 ? SIZE - sizeof(Interface) : 1];
};

template <std::size_t SIZE>
struct PlainObject {
  virtual ~PlainObject() = default;
  char payload[SIZE - sizeof(void*)];
};

// Allocates and frees a batch, so that both allocators see many live blocks of the size.
template <class T>
void AllocateAndFree(benchmark::State& state) {
  std::vector<T*> batch(256);
  for (auto _ : state) {
    for (T*& object : batch) {
      object = new T;
    }
    benchmark::DoNotOptimize(batch.data());
    for (T* object : batch) {
      delete object;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
}

BENCHMARK_TEMPLATE(AllocateAndFree, PooledObject<16 + sizeof(Interface)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainObject<16 + sizeof(Interface)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PooledObject<64>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainObject<64>);
BENCHMARK_TEMPLATE(AllocateAndFree, PooledObject<256>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainObject<256>);

void CopyAndDropHardPointer(benchmark::State& state) {
  ObjectSmartPointer<PooledObject<64>> owner(new PooledObject<64>);
  for (auto _ : state) {
    ObjectSmartPointer<PooledObject<64>> copy(owner);
    benchmark::DoNotOptimize(copy._info);
  }
}
BENCHMARK(CopyAndDropHardPointer);

void CopyAndDropSharedPtr(benchmark::State& state) {
  auto owner = std::make_shared<PlainObject<64>>();
  for (auto _ : state) {
    std::shared_ptr<PlainObject<64>> copy(owner);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(CopyAndDropSharedPtr);

}  // namespace
