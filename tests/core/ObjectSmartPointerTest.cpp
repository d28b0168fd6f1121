// Hard and weak pointers: counts, deletion, dead objects, misuse checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ObjectSmartPointer.h"
#include "support/FailureCapture.h"

namespace {

// Exercises the counting of hard and weak pointers by reading the link record directly, then bends
// pointers and records to meet each check. A record's hard count is 0 for a live object without an
// owner, positive while hard pointers own it and -1 once it has died; a weak pointer keeps the
// record readable after that. Misuse is tested through a table of captured failures and through
// child processes that exit. The fixtures end by checking that no object is left alive.
struct Counted : public virtual Interface {
  explicit Counted(int* destroyed = nullptr) : _destroyed(destroyed) {}
  ~Counted() noexcept(false) override {
    if (_destroyed != nullptr) {
      ++*_destroyed;
    }
  }
  int _value = 0;
  // Counter in the test that outlives the object, or null when nobody counts the deletion.
  int* _destroyed;
};

struct Derived : public Counted {
  using Counted::Counted;
  double _extra = 1.5;
};

// Owns a pointer to another object, so that assigning from that member must read it before releasing.
struct Holder : public virtual Interface {
  // Destroying the holder releases this pointer, and with it the object unless someone else owns
  // it.
  ObjectSmartPointer<Counted> _held;
};

class ObjectSmartPointerTest : public ::testing::Test {
 protected:
  // Runs after the pointers local to the test body are gone, so an object that is still listed
  // here was leaked.
  void TearDown() override { CheckAllObjectsDestroyed(); }
};

TEST_F(ObjectSmartPointerTest, HardCopiesCountAndTheLastOneDeletesTheObjectAndItsRecord) {
  int destroyed = 0;
  {
    ObjectSmartPointer<Counted> first(new Counted(&destroyed));
    // The raw record address may be read only while a pointer still holds the record, so after the
    // block the test looks at the destroyed counter alone.
    LinkInfo* info = first._info;
    EXPECT_EQ(info->_hardLinkCount, 1);
    EXPECT_EQ(info->_weakLinkCount, 0);
    {
      ObjectSmartPointer<Counted> second(first);
      EXPECT_EQ(info->_hardLinkCount, 2);
    }
    EXPECT_EQ(info->_hardLinkCount, 1);
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectSmartPointerTest, AWeakPointerOutlivesItsObjectAndFailsOnAccess) {
  int destroyed = 0;
  ObjectSmartPointer<Counted> hard(new Counted(&destroyed));
  WeakObjectSmartPointer<Counted> weak(hard);
  LinkInfo* info = weak._info;
  EXPECT_EQ(info->_weakLinkCount, 1);
  // Assigning a null pointer releases the only owner, which deletes the object at once.
  hard = ObjectSmartPointer<Counted>();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(hard._object, nullptr);
  EXPECT_EQ(hard._info, nullptr);
  // -1 marks a dead object; 0 would mean a live one that no hard pointer owns.
  EXPECT_EQ(info->_hardLinkCount, -1);
  EXPECT_EQ(info->_weakLinkCount, 1);
  // The weak pointer keeps its address after the death, so a comparison with NULL does not tell
  // whether the object still lives. Only access through it fails.
  EXPECT_TRUE(weak != NULL);
  EXPECT_FALSE(weak == NULL);
  EXPECT_EXIT(weak->_value = 1, ::testing::ExitedWithCode(1), "Assertion failed: _info->_hardLinkCount >= 0");
  {
    // Copying a weak pointer to a dead object is allowed and counts on the same record.
    WeakObjectSmartPointer<Counted> copy(weak);
    EXPECT_EQ(info->_weakLinkCount, 2);
  }
  EXPECT_EQ(info->_weakLinkCount, 1);
}

TEST_F(ObjectSmartPointerTest, AWeakPointerToAnUnownedObjectDoesNotKeepItAlive) {
  Counted* raw = new Counted;
  {
    WeakObjectSmartPointer<Counted> weak(raw);
    // A weak pointer does not take ownership: the hard count stays 0, and its release leaves the
    // object alive.
    EXPECT_EQ(raw->_linkInfo->_hardLinkCount, 0);
    EXPECT_EQ(raw->_linkInfo->_weakLinkCount, 1);
    weak->_value = 3;
  }
  EXPECT_EQ(raw->_value, 3);
  // Nothing owns the object, so it must be deleted by hand; its destructor demands a hard count of
  // 0.
  delete raw;
}

TEST_F(ObjectSmartPointerTest, ADerivedHardPointerSharesTheRecordWhenCopiedToItsBase) {
  ObjectSmartPointer<Derived> derived(new Derived);
  ObjectSmartPointer<Counted> base(derived);
  // Both pointers must count on one record, or each would believe itself to be the last owner.
  EXPECT_EQ(base._info, derived._info);
  EXPECT_EQ(base._info->_hardLinkCount, 2);
  // Compared after conversion to the base, since the base part need not share the address of the
  // derived object.
  EXPECT_EQ(base._object, static_cast<Counted*>(derived._object));
  WeakObjectSmartPointer<Counted> weakBase(derived);
  EXPECT_EQ(weakBase._info->_weakLinkCount, 1);
}

TEST_F(ObjectSmartPointerTest, SelfAndNullAssignmentsChangeNothing) {
  ObjectSmartPointer<Counted> hard(new Counted);
  ObjectSmartPointer<Counted>& alias = hard;
  // Both names are the same pointer and the only owner, so a release that was not balanced would
  // delete the object being assigned.
  hard = alias;
  EXPECT_EQ(hard._info->_hardLinkCount, 1);
  ObjectSmartPointer<Counted> null1;
  ObjectSmartPointer<Counted> null2;
  null1 = null2;
  EXPECT_TRUE(null1 == NULL);
  WeakObjectSmartPointer<Counted> weak(hard);
  // The weak pointer already counts once for this object, so the count must come back to 1.
  weak = hard;
  EXPECT_EQ(hard._info->_weakLinkCount, 1);
}

TEST_F(ObjectSmartPointerTest, AssigningFromAMemberOfTheObjectBeingReleasedIsSafe) {
  int destroyed = 0;
  ObjectSmartPointer<Holder> holder(new Holder);
  holder->_held = ObjectSmartPointer<Counted>(new Counted(&destroyed));
  ObjectSmartPointer<Counted> survivor;
  {
    ObjectSmartPointer<Holder> onlyOwner(holder);
    // Leaves onlyOwner as the single owner of the holder, while the reference below points into
    // that holder.
    holder = ObjectSmartPointer<Holder>();
    // Releasing the last owner of the holder deletes the member we assign from.
    ObjectSmartPointer<Counted>& member = onlyOwner->_held;
    ObjectSmartPointer<Holder> keepHolder;
    // Raises the held object's count to 2. At the end of the block onlyOwner deletes the holder
    // and its member, which brings it back to 1 and leaves survivor as the owner.
    survivor = member;
  }
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(survivor._info->_hardLinkCount, 1);
}

// A singly linked chain whose links own the rest of it.
struct ChainLink : public virtual Interface {
  // The only owner of the next link unless a test adds another, so deleting a link releases the
  // rest of the chain.
  ObjectSmartPointer<ChainLink> _next;
};

TEST_F(ObjectSmartPointerTest, SteppingAPointerToTheNextLinkDeletesTheFirstAndKeepsTheRest) {
  ObjectSmartPointer<ChainLink> head(new ChainLink);
  head->_next = ObjectSmartPointer<ChainLink>(new ChainLink);
  ChainLink* second = head->_next._object;
  // Keeps the first link's record alive, so that its -1 can be read after the link is gone.
  WeakObjectSmartPointer<ChainLink> first(head);
  // The source lives in the object that this assignment deletes.
  head = head->_next;
  // The second link went from one owner to two when head took it, and back to one when the first
  // link died with its _next.
  EXPECT_EQ(head._object, second);
  EXPECT_EQ(head._info->_hardLinkCount, 1);
  EXPECT_EQ(first._info->_hardLinkCount, -1);
  head = ObjectSmartPointer<ChainLink>();
  EXPECT_TRUE(head == NULL);
}

// Fails a check in its destructor, as a node with unread content does.
struct FailingOnDestruction : public virtual Interface {
  // A failed Assert has to leave as an exception inside a catch scope, and a destructor that does
  // not allow this would terminate the program.
  ~FailingOnDestruction() noexcept(false) override { Assert(_destroyable); }
  bool _destroyable = false;
};

TEST_F(ObjectSmartPointerTest, ADestructorThatFailsInsideACatchScopeLeavesThePointerNull) {
  // While this scope lives, a failed check throws AssertionFailedException instead of ending the
  // process.
  AssertionCatchScope scope;
  ObjectSmartPointer<FailingOnDestruction> hard(new FailingOnDestruction);
  WeakObjectSmartPointer<FailingOnDestruction> weak(hard);
  LinkInfo* info = weak._info;
  // The deletion throws in the middle of the assignment. The pointer must already be null by then,
  // or its own destructor would release the dead object a second time.
  EXPECT_THROW(hard = ObjectSmartPointer<FailingOnDestruction>(), AssertionFailedException);
  EXPECT_TRUE(hard == NULL);
  EXPECT_EQ(hard._info, nullptr);
  EXPECT_EQ(info->_hardLinkCount, -1);  // the object is gone; the weak pointer still holds the record
  EXPECT_EQ(info->_weakLinkCount, 1);
  {
    ObjectSmartPointer<FailingOnDestruction> dying(new FailingOnDestruction);
    try {
      // Once dying is cleared, last is the only owner. Its destructor at the end of the try block
      // deletes the object and throws, and the handler takes the exception.
      ObjectSmartPointer<FailingOnDestruction> last(dying);
      dying = ObjectSmartPointer<FailingOnDestruction>();
      // The last hard pointer goes here, and its failure propagates out of this block.
    } catch (const AssertionFailedException&) {
    }
  }
}

TEST_F(ObjectSmartPointerTest, NullPointers) {
  ObjectSmartPointer<Counted> hard;
  WeakObjectSmartPointer<Counted> weak;
  EXPECT_TRUE(hard == NULL);
  EXPECT_FALSE(hard != NULL);
  EXPECT_TRUE(weak == NULL);
  EXPECT_EQ(weak._info, nullptr);
}

// One row per check of the pointers: a pointer or record bent so that exactly that check fails first,
// the operation run inside a catch scope, and the record mended before the pointers are released.
struct PointerCheckRow {
  const char* misuse;
  // Sets up the misuse, captures the failure and undoes the damage. The mending has to come before
  // the return, as the local pointers and objects are destroyed right after it.
  std::function<testsupport::ReportedFailure()> run;
  const char* text;
  const char* file;  // the reporting source, as the end of its path
};

// The two checking sources: the pointers test their own address and record, while the object tests
// its state.
const char* const POINTERS = "core/ObjectSmartPointer.h";
const char* const OBJECT = "core/Object.cpp";

using testsupport::CaptureFailure;
using testsupport::ReportedFailure;

const PointerCheckRow POINTER_CHECKS[] = {
    {"access through a null pointer",
     [] {
       // The check stops the access before the write to _value takes place.
       ObjectSmartPointer<Counted> null;
       return CaptureFailure([&] { null->_value = 1; });
     },
     "_object != NULL", POINTERS},
    {"access through a pointer without a record",
     [] {
       // An object on the stack has a record with a hard count of 0, which is enough for weak
       // pointers. It must never get a hard pointer that succeeds, since the last release would
       // delete it.
       Counted object;
       WeakObjectSmartPointer<Counted> weak(&object);
       LinkInfo* info = weak._info;
       weak._info = nullptr;
       ReportedFailure failure = CaptureFailure([&] { weak->_value = 1; });
       // The weak pointer needs its record back to count itself down when it goes out of scope.
       weak._info = info;
       return failure;
     },
     "_info != NULL", POINTERS},
    {"access through a weak pointer whose object died",
     [] {
       ObjectSmartPointer<Counted> hard(new Counted);
       WeakObjectSmartPointer<Counted> weak(hard);
       // The weak pointer now holds a record with -1, a genuine dead object, so nothing needs
       // mending here.
       hard = ObjectSmartPointer<Counted>();
       return CaptureFailure([&] { weak->_value = 1; });
     },
     "_info->_hardLinkCount >= 0", POINTERS},
    {"access to a destroyed object",
     [] {
       Counted object;
       WeakObjectSmartPointer<Counted> weak(&object);
       object._state = 0;
       ReportedFailure failure = CaptureFailure([&] { weak->_value = 1; });
       // The object's own destructor checks the state as well, so it must be valid again before
       // the scope ends.
       object._state = Object::OK_STATE;
       return failure;
     },
     "_state == OK_STATE", OBJECT},
    {"equality with an address",
     [] {
       Counted object;
       ObjectSmartPointer<Counted> null;
       // Only NULL is accepted on the right side. The check fails on the address itself, whatever
       // the pointer on the left holds.
       return CaptureFailure([&] { (void)(null == &object); });
     },
     "second == NULL", POINTERS},
    {"inequality with an address",
     [] {
       Counted object;
       WeakObjectSmartPointer<Counted> null;
       return CaptureFailure([&] { (void)(null != &object); });
     },
     "second == NULL", POINTERS},
    {"hard pointer to a destroyed object",
     [] {
       Counted object;
       object._state = 0;
       // The constructor fails, so no pointer comes into being and no destructor runs for it.
       ReportedFailure failure = CaptureFailure([&] { ObjectSmartPointer<Counted> hard(&object); });
       object._state = Object::OK_STATE;
       return failure;
     },
     "_state == OK_STATE", OBJECT},
    {"hard pointer to an object without a record",
     [] {
       Counted object;
       LinkInfo* info = object._linkInfo;
       object._linkInfo = nullptr;
       ReportedFailure failure = CaptureFailure([&] { ObjectSmartPointer<Counted> hard(&object); });
       // The object must have its record again when it is destroyed, as its destructor reads the
       // hard count there.
       object._linkInfo = info;
       return failure;
     },
     "_info != NULL", POINTERS},
    {"second hard pointer made from the same raw pointer",
     [] {
       Counted* raw = new Counted;
       ObjectSmartPointer<Counted> first(raw);
       // The first pointer already raised the count to 1, while construction from a raw pointer
       // demands 0. Further owners have to be copied from an existing pointer.
       return CaptureFailure([&] { ObjectSmartPointer<Counted> second(raw); });
     },
     "_info->_hardLinkCount == 0", POINTERS},
    {"hard copy of a null pointer that has a record",
     [] {
       Counted object;
       ObjectSmartPointer<Counted> source;
       source._info = object._linkInfo;
       ReportedFailure failure = CaptureFailure([&] { ObjectSmartPointer<Counted> copy(source); });
       // A null pointer must hold no record when it is released, so the borrowed one is taken away
       // again.
       source._info = nullptr;
       return failure;
     },
     "copy._info == NULL", POINTERS},
    {"hard copy of a pointer without a record",
     [] {
       ObjectSmartPointer<Counted> source(new Counted);
       LinkInfo* info = source._info;
       source._info = nullptr;
       ReportedFailure failure = CaptureFailure([&] { ObjectSmartPointer<Counted> copy(source); });
       source._info = info;
       return failure;
     },
     "copy._info != NULL", POINTERS},
    {"hard copy of a pointer whose record says the object died",
     [] {
       ObjectSmartPointer<Counted> source(new Counted);
       // The object is in fact alive; only its record claims that it died. The count goes back to
       // 1 afterwards, so that source can delete the object normally.
       source._info->_hardLinkCount = -1;
       ReportedFailure failure = CaptureFailure([&] { ObjectSmartPointer<Counted> copy(source); });
       source._info->_hardLinkCount = 1;
       return failure;
     },
     "copy._info->_hardLinkCount >= 0", POINTERS},
    {"hard release of a null pointer that has a record",
     [] {
       Counted object;
       ObjectSmartPointer<Counted> null;
       ObjectSmartPointer<Counted> other(new Counted);
       null._info = object._linkInfo;
       // The assignment has to release what null held before, and there it finds a record without
       // an object.
       ReportedFailure failure = CaptureFailure([&] { null = other; });
       null._info = nullptr;
       return failure;
     },
     "_info == NULL", POINTERS},
    {"hard release of a pointer without a record",
     [] {
       ObjectSmartPointer<Counted> held(new Counted);
       ObjectSmartPointer<Counted> other(new Counted);
       LinkInfo* info = held._info;
       held._info = nullptr;
       ReportedFailure failure = CaptureFailure([&] { held = other; });
       // With its record back, held can still delete its object at the end of the scope.
       held._info = info;
       return failure;
     },
     "_info != NULL", POINTERS},
    {"hard release of a record that counts no hard pointer",
     [] {
       ObjectSmartPointer<Counted> held(new Counted);
       ObjectSmartPointer<Counted> other(new Counted);
       // Counting down from 0 would give -1, the mark of a dead object, so a release demands a
       // positive count.
       held._info->_hardLinkCount = 0;
       ReportedFailure failure = CaptureFailure([&] { held = other; });
       held._info->_hardLinkCount = 1;
       return failure;
     },
     "_info->_hardLinkCount > 0", POINTERS},
    {"last hard release of a destroyed object",
     [] {
       ObjectSmartPointer<Counted> held(new Counted);
       held._object->_state = 0;
       ReportedFailure failure = CaptureFailure([&] { held = ObjectSmartPointer<Counted>(); });
       // This failure comes before the deletion, so held still has its address and can be mended
       // through it.
       held._object->_state = Object::OK_STATE;
       held._info->_hardLinkCount = 1;  // the release counted down before it met the state
       return failure;
     },
     "_state == OK_STATE", OBJECT},
    {"hard assignment between two objects that share a record",
     [] {
       ObjectSmartPointer<Counted> first(new Counted);
       ObjectSmartPointer<Counted> second(new Counted);
       LinkInfo* info = second._info;
       // Two different objects must have two different records, so the assignment compares the
       // records when the addresses differ.
       second._info = first._info;
       ReportedFailure failure = CaptureFailure([&] { first = second; });
       second._info = info;
       return failure;
     },
     "_info != copy._info", POINTERS},
    {"hard assignment between pointers to one object with two records",
     [] {
       Counted other;
       ObjectSmartPointer<Counted> first(new Counted);
       ObjectSmartPointer<Counted> second(first);
       // The reverse case: the addresses are equal, so the records must be equal too.
       second._info = other._linkInfo;
       ReportedFailure failure = CaptureFailure([&] { first = second; });
       // Both pointers count on the first record, which stands at 2; each must release that one
       // for the object to be deleted.
       second._info = first._info;
       return failure;
     },
     "_info == copy._info", POINTERS},
    {"weak pointer to a destroyed object",
     [] {
       Counted object;
       object._state = 0;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> weak(&object); });
       object._state = Object::OK_STATE;
       return failure;
     },
     "_state == OK_STATE", OBJECT},
    {"weak pointer to an object without a record",
     [] {
       Counted object;
       LinkInfo* info = object._linkInfo;
       object._linkInfo = nullptr;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> weak(&object); });
       object._linkInfo = info;
       return failure;
     },
     "_info != NULL", POINTERS},
    {"weak pointer to an object whose record says it died",
     [] {
       Counted object;
       // A record marked dead refuses new weak pointers made from the raw address, although copies
       // of an existing weak pointer are still allowed.
       object._linkInfo->_hardLinkCount = -1;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> weak(&object); });
       // Back to 0 and not 1: the object is on the stack and has no owner.
       object._linkInfo->_hardLinkCount = 0;
       return failure;
     },
     "_info->_hardLinkCount >= 0", POINTERS},
    {"weak pointer to an object whose weak count is below zero",
     [] {
       Counted object;
       // 0 is the lowest valid weak count, so -1 is the nearest value that fails.
       object._linkInfo->_weakLinkCount = -1;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> weak(&object); });
       object._linkInfo->_weakLinkCount = 0;
       return failure;
     },
     "_info->_weakLinkCount >= 0", POINTERS},
    {"weak copy of a null pointer that has a record",
     [] {
       Counted object;
       WeakObjectSmartPointer<Counted> source;
       source._info = object._linkInfo;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> copy(source); });
       source._info = nullptr;
       return failure;
     },
     "copy._info == NULL", POINTERS},
    {"weak copy of a pointer without a record",
     [] {
       Counted object;
       WeakObjectSmartPointer<Counted> source(&object);
       LinkInfo* info = source._info;
       source._info = nullptr;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> copy(source); });
       source._info = info;
       return failure;
     },
     "copy._info != NULL", POINTERS},
    {"weak copy of a pointer whose weak count is below zero",
     [] {
       Counted object;
       WeakObjectSmartPointer<Counted> source(&object);
       source._info->_weakLinkCount = -1;
       ReportedFailure failure = CaptureFailure([&] { WeakObjectSmartPointer<Counted> copy(source); });
       // The source itself is the one weak pointer that counts here, so its release needs a 1.
       source._info->_weakLinkCount = 1;
       return failure;
     },
     "copy._info->_weakLinkCount >= 0", POINTERS},
    {"weak release of a record that counts no weak pointer",
     [] {
       Counted first;
       Counted second;
       WeakObjectSmartPointer<Counted> held(&first);
       WeakObjectSmartPointer<Counted> other(&second);
       // Held still points to the record, but the count denies it; letting the release go on would
       // take the count to -1.
       held._info->_weakLinkCount = 0;
       ReportedFailure failure = CaptureFailure([&] { held = other; });
       held._info->_weakLinkCount = 1;
       return failure;
     },
     "_info->_weakLinkCount > 0", POINTERS},
    {"weak assignment between pointers to two objects with one record",
     [] {
       Counted first;
       Counted second;
       WeakObjectSmartPointer<Counted> held(&first);
       WeakObjectSmartPointer<Counted> copy(held);
       // Both pointers keep the first object's record, so only the addresses differ and exactly
       // this check fails.
       copy._object = &second;
       ReportedFailure failure = CaptureFailure([&] { held = copy; });
       copy._object = &first;
       return failure;
     },
     "_object == copy._object", POINTERS},
};

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size is compared first, because the unsigned subtraction would wrap for a text shorter
  // than the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class ObjectSmartPointerCheckTest : public testsupport::LogInTempFolder {
 protected:
  void TearDown() override {
    // Objects are checked before the base fixture is torn down, so a leak is found while that
    // fixture is still in place.
    CheckAllObjectsDestroyed();
    testsupport::LogInTempFolder::TearDown();
  }
};

// The increments' own "> 0" checks fail only on an overflowing count; the releases pin those texts.
TEST_F(ObjectSmartPointerCheckTest, EachMisuseReportsItsOwnTextFromItsOwnSource) {
  for (const PointerCheckRow& row : POINTER_CHECKS) {
    // Adds the row's description to failures reported below, which would otherwise not say which
    // row they belong to.
    SCOPED_TRACE(row.misuse);
    ReportedFailure failure = row.run();
    // Stops at the first row that reports nothing, since there would be no text or source to
    // compare.
    ASSERT_TRUE(failure.failed);
    EXPECT_EQ(failure.Head(), std::string("Assertion failed: ") + row.text);
    EXPECT_PRED2(EndsWith, failure.File(), row.file);
  }
}

// Each misuse ends in its own named check.
TEST(ObjectSmartPointerDeathTest, MisuseMeetsItsCheck) {
  // Each statement runs in a child process that exits at the check, so nothing has to be mended or
  // released.
  EXPECT_EXIT(
      {
        Counted* raw = new Counted;
        ObjectSmartPointer<Counted> first(raw);
        ObjectSmartPointer<Counted> second(raw);
      },
      ::testing::ExitedWithCode(1), "Assertion failed: _info->_hardLinkCount == 0");
  EXPECT_EXIT(
      {
        ObjectSmartPointer<Counted> null;
        null->_value = 1;
      },
      ::testing::ExitedWithCode(1), "Assertion failed: _object != NULL");
  EXPECT_EXIT(
      {
        ObjectSmartPointer<Counted> hard(new Counted);
        Counted other;
        (void)(hard == &other);
      },
      ::testing::ExitedWithCode(1), "Assertion failed: second == NULL");
  // The owner's count is 1 when the object is deleted behind its back, and the destructor demands
  // 0.
  EXPECT_EXIT(
      {
        Counted* raw = new Counted;
        ObjectSmartPointer<Counted> hard(raw);
        delete raw;
      },
      ::testing::ExitedWithCode(1), "Assertion failed: _linkInfo->_hardLinkCount == 0");
}

TEST(ObjectSmartPointerDeathTest, WrappingADestroyedObjectFailsItsState) {
#ifdef QUENBOR_SANITIZE
  GTEST_SKIP() << "touching a destroyed object is what the sanitizers report first";
#endif
  // A plain Object: reaching the Object part of a dead derived object would read its dead vtable.
  EXPECT_EXIT(
      {
        Object* dead = new Object;
        dead->~Object();
        WeakObjectSmartPointer<Object> weak(dead);
      },
      ::testing::ExitedWithCode(1), "Assertion failed: _state == OK_STATE");
}

TEST(ObjectSmartPointerDeathTest, TheLastWeakPointerFreesTheRecordOfADeadObject) {
#ifdef QUENBOR_POOL_TO_HEAP
  GTEST_SKIP() << "freed records go to the heap in this build";
#else
  LinkInfo* info = nullptr;
  {
    WeakObjectSmartPointer<Counted> weak;
    {
      ObjectSmartPointer<Counted> hard(new Counted);
      weak = hard;
      info = weak._info;
    }
    // The hard pointer is gone, but the weak one still keeps the record, so reading it is valid
    // here.
    EXPECT_EQ(info->_hardLinkCount, -1);
  }
  // The record was the last block of its size to be freed, so it heads the free list. Only its
  // address is compared, because the record itself is no longer valid.
  EXPECT_EQ(Poolable::Heads()[sizeof(LinkInfo)], info);
#endif
}

}  // namespace
