// Pools, the object list, link records and the exit check.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/Object.h"

namespace {

#ifdef QUENBOR_POOL_TO_HEAP
// Checks the memory and bookkeeping beneath the objects: the free lists of the pools, one per
// block size, the circular list of live objects and the link records. Pool tests look at the list
// heads directly, so those that need recycled blocks are skipped or reduced when blocks go to the
// heap. Misuse ends in a child process whose exit text is matched.
#define SKIP_IN_HEAP_MODE() GTEST_SKIP() << "pooled blocks go to the heap in this build"
#else
#define SKIP_IN_HEAP_MODE() (void)0
#endif

bool AllBytesAre(const void* block, std::size_t from, std::size_t size, unsigned char value) {
  const unsigned char* bytes = static_cast<const unsigned char*>(block);
  // Starting at from lets the caller leave out leading bytes that hold something else.
  for (std::size_t i = from; i < size; ++i) {
    if (bytes[i] != value) {
      return false;
    }
  }
  return true;
}

// An odd size that nothing else in the program allocates, so its list starts empty.
constexpr std::size_t FRESH_SIZE = 1011;

TEST(Poolable, ChunksHandOutBlocksFromTheHighestAddressDownAndRefillAfter64) {
  SKIP_IN_HEAP_MODE();
  // The test needs an untouched size: a block left in this list would spoil the order and the
  // count of 64.
  ASSERT_EQ(Poolable::Heads()[FRESH_SIZE], nullptr);
  std::vector<char*> blocks;
  for (int i = 0; i < 64; ++i) {
    blocks.push_back(static_cast<char*>(Poolable::operator new(FRESH_SIZE)));
    EXPECT_TRUE(AllBytesAre(blocks.back(), 0, FRESH_SIZE, 0));
  }
  // Each block lies exactly one block size below the one before it, without padding in between.
  for (int i = 1; i < 64; ++i) {
    EXPECT_EQ(blocks[i - 1] - blocks[i], static_cast<std::ptrdiff_t>(FRESH_SIZE)) << i;
  }
  EXPECT_EQ(Poolable::Heads()[FRESH_SIZE], nullptr);
  char* sixtyFifth = static_cast<char*>(Poolable::operator new(FRESH_SIZE));
  EXPECT_NE(Poolable::Heads()[FRESH_SIZE], nullptr);  // a new chunk was cut
  // The new block must lie outside the span of the first chunk.
  EXPECT_TRUE(sixtyFifth < blocks.back() || sixtyFifth > blocks.front());
}

TEST(Poolable, AFreedBlockIsFilledAndIsTheNextOneHandedOutZeroedAgain) {
  SKIP_IN_HEAP_MODE();
  const std::size_t size = 40;
  void* block = Poolable::operator new(size);
  // Fills the block with other bytes, so that the zeros found later must come from the second
  // allocation.
  std::memset(block, 0x5A, size);
  Poolable::operator delete(block, size);
  EXPECT_EQ(Poolable::Heads()[size], block);
  // The first bytes of a freed block hold the link to the next free one, so the fill pattern
  // starts after a pointer's width.
  EXPECT_TRUE(AllBytesAre(block, sizeof(void*), size, 0xFE));
  void* again = Poolable::operator new(size);
  EXPECT_EQ(again, block);
  EXPECT_TRUE(AllBytesAre(again, 0, size, 0));
  Poolable::operator delete(again, size);
}

TEST(Poolable, TheLargestPooledSizeIs1023AndLargerBlocksComeFromTheHeap) {
  for (std::size_t size : {std::size_t{1023}, std::size_t{1024}, std::size_t{5000}}) {
    void* block = Poolable::operator new(size);
    EXPECT_TRUE(AllBytesAre(block, 0, size, 0)) << size;
    Poolable::operator delete(block, size);
  }
#ifndef QUENBOR_POOL_TO_HEAP
  EXPECT_NE(Poolable::Heads()[1023], nullptr);  // 1023 has a list now; nothing indexes 1024 or above
#endif
}

TEST(Poolable, SizesBelowTheFreeListLinkFail) {
  // A freed block has to hold a pointer, so 4 bytes are too few where pointers take 8. The
  // parentheses are escaped because the expected text is a regular expression.
  EXPECT_EXIT(Poolable::operator new(4), ::testing::ExitedWithCode(1), "size >= sizeof\\(void\\*\\)");
  EXPECT_EXIT(Poolable::operator delete(Poolable::operator new(16), 2), ::testing::ExitedWithCode(1),
              "size >= sizeof\\(void\\*\\)");
}

struct Tracked : public virtual Interface {
  int value = 7;
};

std::vector<const Object*> ListedObjects() {
  std::vector<const Object*> listed;
  // The list is a ring through the root, so the walk ends on returning there and not at a null
  // pointer.
  for (const Object* o = Object::Root()._nextObject; o != &Object::Root(); o = o->_nextObject) {
    listed.push_back(o);
  }
  return listed;
}

TEST(Object, TheListRunsInOrderOfConstructionAndDestroyingOneLinksItsNeighbours) {
  Tracked* a = new Tracked;
  Tracked* b = new Tracked;
  Tracked* c = new Tracked;
  // The list links Object parts, whose addresses may differ from those of the Tracked objects
  // around them.
  const Object* oa = a;
  const Object* ob = b;
  const Object* oc = c;
  std::vector<const Object*> listed = ListedObjects();
  ASSERT_GE(listed.size(), 3u);
  // Only the last three entries are compared, as other objects may already be listed before them.
  EXPECT_EQ(std::vector<const Object*>(listed.end() - 3, listed.end()), (std::vector<const Object*>{oa, ob, oc}));
  EXPECT_EQ(Object::Root()._prevObject, oc);
  delete b;
  EXPECT_EQ(oa->_nextObject, oc);
  EXPECT_EQ(oc->_prevObject, oa);
  delete a;
  delete c;
  CheckAllObjectsDestroyed();
}

TEST(Object, TheSentinelIsAloneWithItsOwnLinkRecordWhenNothingLives) {
  CheckAllObjectsDestroyed();
  // An empty ring points back to itself.
  EXPECT_EQ(Object::Root()._nextObject, &Object::Root());
  EXPECT_NE(Object::Root()._linkInfo, nullptr);
  EXPECT_EQ(Object::Root()._state, Object::OK_STATE);
  EXPECT_EQ(Object::OK_STATE, 20070716u);
}

TEST(Object, ANewObjectIsAliveWithZeroCountsAndFreesItsRecordWhenNothingPoints) {
  Tracked* t = new Tracked;
  EXPECT_EQ(t->value, 7);
  EXPECT_EQ(t->_state, Object::OK_STATE);
  LinkInfo* info = t->_linkInfo;
  EXPECT_EQ(info->_hardLinkCount, 0);
  EXPECT_EQ(info->_weakLinkCount, 0);
  EXPECT_EQ(sizeof(LinkInfo), 8u);
  // No weak pointer holds the record, so it is freed together with the object and becomes the
  // first free block of its size.
  delete t;
#ifndef QUENBOR_POOL_TO_HEAP
  EXPECT_EQ(Poolable::Heads()[sizeof(LinkInfo)], info);
#endif
}

TEST(Object, ALeakFailsTheExitCheck) {
  EXPECT_EXIT(
      {
        new Tracked;
        CheckAllObjectsDestroyed();
      },
      ::testing::ExitedWithCode(1), "Root\\(\\)._nextObject == &Root\\(\\)");
}

TEST(Object, DestroyingTwiceOrCheckingAFreedObjectFailsTheStateCheck) {
#ifdef QUENBOR_SANITIZE
  GTEST_SKIP() << "touching a destroyed object is what the sanitizers report first";
#endif
  EXPECT_EXIT(
      {
        Object* o = new Object;  // its memory stays allocated: only the destructor runs, twice
        o->~Object();
        o->Object::~Object();
      },
      ::testing::ExitedWithCode(1), "_state == OK_STATE");
#ifndef QUENBOR_POOL_TO_HEAP
  EXPECT_EXIT(
      {
        Tracked* t = new Tracked;
        const Object* volatile part = t;  // read after the free on purpose: the pool keeps the block
        delete t;
        EXPECT_EQ(part->_state, 0xFEFEFEFEu);
        part->CheckState();
      },
      ::testing::ExitedWithCode(1), "_state == OK_STATE");
#endif
}

}  // namespace
