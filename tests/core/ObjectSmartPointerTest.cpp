// Hard and weak pointers: counts, deletion, dead objects, misuse checks.
#include <gtest/gtest.h>

#include "core/ObjectSmartPointer.h"

namespace {

struct Counted : public Interface {
  explicit Counted(int* destroyed = nullptr) : _destroyed(destroyed) {}
  ~Counted() noexcept(false) override {
    if (_destroyed != nullptr) {
      ++*_destroyed;
    }
  }
  int _value = 0;
  int* _destroyed;
};

struct Derived : public Counted {
  using Counted::Counted;
  double _extra = 1.5;
};

// Owns a pointer to another object, so that assigning from that member must read it before releasing.
struct Holder : public Interface {
  ObjectSmartPointer<Counted> _held;
};

class ObjectSmartPointerTest : public ::testing::Test {
 protected:
  void TearDown() override { CheckAllObjectsDestroyed(); }
};

TEST_F(ObjectSmartPointerTest, HardCopiesCountAndTheLastOneDeletesTheObjectAndItsRecord) {
  int destroyed = 0;
  {
    ObjectSmartPointer<Counted> first(new Counted(&destroyed));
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
  hard = ObjectSmartPointer<Counted>();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(hard._object, nullptr);
  EXPECT_EQ(hard._info, nullptr);
  EXPECT_EQ(info->_hardLinkCount, -1);
  EXPECT_EQ(info->_weakLinkCount, 1);
  EXPECT_TRUE(weak != NULL);
  EXPECT_FALSE(weak == NULL);
  EXPECT_EXIT(weak->_value = 1, ::testing::ExitedWithCode(1), "_info->_hardLinkCount >= 0");
  {
    WeakObjectSmartPointer<Counted> copy(weak);
    EXPECT_EQ(info->_weakLinkCount, 2);
  }
  EXPECT_EQ(info->_weakLinkCount, 1);
}

TEST_F(ObjectSmartPointerTest, AWeakPointerToAnUnownedObjectDoesNotKeepItAlive) {
  Counted* raw = new Counted;
  {
    WeakObjectSmartPointer<Counted> weak(raw);
    EXPECT_EQ(raw->_linkInfo->_hardLinkCount, 0);
    EXPECT_EQ(raw->_linkInfo->_weakLinkCount, 1);
    weak->_value = 3;
  }
  EXPECT_EQ(raw->_value, 3);
  delete raw;
}

TEST_F(ObjectSmartPointerTest, ADerivedHardPointerSharesTheRecordWhenCopiedToItsBase) {
  ObjectSmartPointer<Derived> derived(new Derived);
  ObjectSmartPointer<Counted> base(derived);
  EXPECT_EQ(base._info, derived._info);
  EXPECT_EQ(base._info->_hardLinkCount, 2);
  EXPECT_EQ(base._object, static_cast<Counted*>(derived._object));
  WeakObjectSmartPointer<Counted> weakBase(derived);
  EXPECT_EQ(weakBase._info->_weakLinkCount, 1);
}

TEST_F(ObjectSmartPointerTest, SelfAndNullAssignmentsChangeNothing) {
  ObjectSmartPointer<Counted> hard(new Counted);
  ObjectSmartPointer<Counted>& alias = hard;
  hard = alias;
  EXPECT_EQ(hard._info->_hardLinkCount, 1);
  ObjectSmartPointer<Counted> null1;
  ObjectSmartPointer<Counted> null2;
  null1 = null2;
  EXPECT_TRUE(null1 == NULL);
  WeakObjectSmartPointer<Counted> weak(hard);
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
    holder = ObjectSmartPointer<Holder>();
    // Releasing the last owner of the holder deletes the member we assign from.
    ObjectSmartPointer<Counted>& member = onlyOwner->_held;
    ObjectSmartPointer<Holder> keepHolder;
    survivor = member;
  }
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(survivor._info->_hardLinkCount, 1);
}

// Fails a check in its destructor, as a node with unread content does.
struct FailingOnDestruction : public Interface {
  ~FailingOnDestruction() noexcept(false) override { Assert(_destroyable); }
  bool _destroyable = false;
};

TEST_F(ObjectSmartPointerTest, ADestructorThatFailsInsideACatchScopeLeavesThePointerNull) {
  AssertionCatchScope scope;
  ObjectSmartPointer<FailingOnDestruction> hard(new FailingOnDestruction);
  WeakObjectSmartPointer<FailingOnDestruction> weak(hard);
  LinkInfo* info = weak._info;
  EXPECT_THROW(hard = ObjectSmartPointer<FailingOnDestruction>(), AssertionFailedException);
  EXPECT_TRUE(hard == NULL);
  EXPECT_EQ(hard._info, nullptr);
  EXPECT_EQ(info->_hardLinkCount, -1);  // the object is gone; the weak pointer still holds the record
  EXPECT_EQ(info->_weakLinkCount, 1);
  {
    ObjectSmartPointer<FailingOnDestruction> dying(new FailingOnDestruction);
    try {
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

// Each misuse ends in its own named check.
TEST(ObjectSmartPointerDeathTest, MisuseMeetsItsCheck) {
  EXPECT_EXIT(
      {
        Counted* raw = new Counted;
        ObjectSmartPointer<Counted> first(raw);
        ObjectSmartPointer<Counted> second(raw);
      },
      ::testing::ExitedWithCode(1), "_info->_hardLinkCount == 0");
  EXPECT_EXIT(
      {
        ObjectSmartPointer<Counted> null;
        null->_value = 1;
      },
      ::testing::ExitedWithCode(1), "_object != NULL");
  EXPECT_EXIT(
      {
        ObjectSmartPointer<Counted> hard(new Counted);
        Counted other;
        (void)(hard == &other);
      },
      ::testing::ExitedWithCode(1), "second == NULL");
  EXPECT_EXIT(
      {
        Counted* raw = new Counted;
        ObjectSmartPointer<Counted> hard(raw);
        delete raw;
      },
      ::testing::ExitedWithCode(1), "_linkInfo->_hardLinkCount == 0");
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
      ::testing::ExitedWithCode(1), "_state == OK_STATE");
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
    EXPECT_EQ(info->_hardLinkCount, -1);
  }
  EXPECT_EQ(Poolable::Heads()[sizeof(LinkInfo)], info);
#endif
}

}  // namespace
