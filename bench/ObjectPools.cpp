// Pooled objects against plain new/delete, and hard and weak pointers against std::shared_ptr.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/ObjectSmartPointer.h"
#include "core/XmlAttributeRead.h"
#include "core/XmlElementRead.h"
#include "core/XmlTextRead.h"

namespace {

template <std::size_t SIZE>
struct PooledObject : public virtual Interface {
  char payload[SIZE - sizeof(Interface) > 0 ? SIZE - sizeof(Interface) : 1];
};

template <std::size_t SIZE>
struct PlainObject {
  virtual ~PlainObject() = default;
  char payload[SIZE - sizeof(void*)];
};

// A bare pooled block of one size, without the object list and link record of an Object.
template <std::size_t SIZE>
struct PooledBlock : public Poolable {
  char bytes[SIZE];
};
template <std::size_t SIZE>
struct PlainBlock {
  char bytes[SIZE];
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

// The engine's own block sizes: the link record and the XML nodes the reader makes.
BENCHMARK_TEMPLATE(AllocateAndFree, PooledBlock<sizeof(LinkInfo)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainBlock<sizeof(LinkInfo)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PooledBlock<sizeof(XmlElement)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainBlock<sizeof(XmlElement)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PooledBlock<sizeof(XmlElementRead)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainBlock<sizeof(XmlElementRead)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PooledBlock<sizeof(XmlAttribute)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainBlock<sizeof(XmlAttribute)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PooledBlock<sizeof(XmlText)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainBlock<sizeof(XmlText)>);

// Whole objects of the XML nodes' sizes: the block, the link record and the list entry.
BENCHMARK_TEMPLATE(AllocateAndFree, PooledObject<sizeof(XmlElementRead)>);
BENCHMARK_TEMPLATE(AllocateAndFree, PlainObject<sizeof(XmlElementRead)>);

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Allocates what a large XML file makes (elements, attributes, texts), then frees it all.
template <class Element, class Attribute, class Text>
void BuildAndDropTree(std::size_t elements) {
  std::vector<Element*> elementBlocks(elements);
  std::vector<Attribute*> attributeBlocks(2 * elements);
  std::vector<Text*> textBlocks(elements);
  for (std::size_t i = 0; i < elements; ++i) {
    elementBlocks[i] = new Element;
    attributeBlocks[2 * i] = new Attribute;
    attributeBlocks[2 * i + 1] = new Attribute;
    textBlocks[i] = new Text;
  }
  benchmark::ClobberMemory();
  for (std::size_t i = 0; i < elements; ++i) {
    delete textBlocks[i];
    delete attributeBlocks[2 * i + 1];
    delete attributeBlocks[2 * i];
    delete elementBlocks[i];
  }
}

// The first batch of a process against the same batch once the memory is there. Only the first run
// of this benchmark in a process sees fresh pools, so run it alone:
//   bench_ObjectPools --benchmark_filter=FirstBatch
// first_ns and first_faults are the first batch's time and minor page faults; steady_* the next batch's.
template <class Element, class Attribute, class Text>
void FirstBatch(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::size_t elements = 40000;
  for (auto _ : state) {
    long faults = MinorFaults();
    Clock::time_point start = Clock::now();
    BuildAndDropTree<Element, Attribute, Text>(elements);
    Clock::time_point middle = Clock::now();
    long middleFaults = MinorFaults();
    BuildAndDropTree<Element, Attribute, Text>(elements);
    Clock::time_point end = Clock::now();
    state.counters["first_ns"] = static_cast<double>(std::chrono::nanoseconds(middle - start).count());
    state.counters["steady_ns"] = static_cast<double>(std::chrono::nanoseconds(end - middle).count());
    state.counters["first_faults"] = static_cast<double>(middleFaults - faults);
    state.counters["steady_faults"] = static_cast<double>(MinorFaults() - middleFaults);
  }
}
BENCHMARK_TEMPLATE(FirstBatch, PooledObject<sizeof(XmlElementRead)>, PooledObject<sizeof(XmlAttributeRead)>,
                   PooledObject<sizeof(XmlTextRead)>)
    ->Iterations(1);
BENCHMARK_TEMPLATE(FirstBatch, PlainObject<sizeof(XmlElementRead)>, PlainObject<sizeof(XmlAttributeRead)>,
                   PlainObject<sizeof(XmlTextRead)>)
    ->Iterations(1);

// Copies a pointer of the given kind from an owner and drops the copy.
template <template <class> class Pointer>
void CopyAndDrop(benchmark::State& state) {
  ObjectSmartPointer<PooledObject<64>> owner(new PooledObject<64>);
  for (auto _ : state) {
    Pointer<PooledObject<64>> copy(owner);
    benchmark::DoNotOptimize(copy._info);
  }
}
BENCHMARK_TEMPLATE(CopyAndDrop, ObjectSmartPointer);
BENCHMARK_TEMPLATE(CopyAndDrop, WeakObjectSmartPointer);

void AssignHardPointer(benchmark::State& state) {
  ObjectSmartPointer<PooledObject<64>> first(new PooledObject<64>);
  ObjectSmartPointer<PooledObject<64>> second(new PooledObject<64>);
  ObjectSmartPointer<PooledObject<64>> target(first);
  for (auto _ : state) {
    target = second;
    benchmark::DoNotOptimize(target._info);
    target = first;
    benchmark::DoNotOptimize(target._info);
  }
}
BENCHMARK(AssignHardPointer);

void AccessThroughHardPointer(benchmark::State& state) {
  ObjectSmartPointer<PooledObject<64>> owner(new PooledObject<64>);
  for (auto _ : state) {
    benchmark::DoNotOptimize(owner->payload[0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(AccessThroughHardPointer);

void CopyAndDropSharedPtr(benchmark::State& state) {
  auto owner = std::make_shared<PlainObject<64>>();
  for (auto _ : state) {
    std::shared_ptr<PlainObject<64>> copy(owner);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(CopyAndDropSharedPtr);

}  // namespace
