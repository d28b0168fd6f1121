// Casts and type tests of hard and weak pointers through classes with several engine bases; ordering.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/ObjectSmartPointer.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// Checks casts and type tests between pointers that see one object through different bases. Each
// pointer pairs an object address, which a cast can shift, with a link info shared by the pointers
// to that object, and the tests read the hard and weak counts there to see what a cast adds. A
// Both can be reached as Shape or Receiver, while an Other has no Receiver part, so the same casts
// succeed on one and fail on the other. Pointers are locals of the test bodies, so they are gone
// before the teardown counts the objects.
struct Shape : public virtual Interface {
  int _shapeValue = 1;
};
struct Receiver : public virtual Interface {
  int _receiverValue = 2;
};
// Two engine bases: the Receiver part does not sit at the start of the object.
struct Both : public Shape, public Receiver {
  int _bothValue = 3;
};
struct Other : public Shape {};

class PointerCastsTest : public testsupport::LogInTempFolder {
 protected:
  void TearDown() override {
    testsupport::LogInTempFolder::TearDown();
    CheckAllObjectsDestroyed();
  }
};

TEST_F(PointerCastsTest, PointersThroughEitherBaseShareOneLinkInfo) {
  ObjectSmartPointer<Both> both(new Both);
  ObjectSmartPointer<Shape> shape(both);
  ObjectSmartPointer<Receiver> receiver(both);
  EXPECT_EQ(shape._info, receiver._info);
  EXPECT_EQ(both._info->_hardLinkCount, 3);
  // Compared as void pointers because a plain comparison would convert Both* to Receiver* first
  // and find the two equal.
  EXPECT_NE(static_cast<void*>(receiver._object), static_cast<void*>(both._object));
  ObjectSmartPointer<Both> back = receiver.DynamicCast<Both>();
  EXPECT_EQ(back._object, both._object);
  EXPECT_EQ(back._info, both._info);
  EXPECT_EQ(both._info->_hardLinkCount, 4);
  // The Receiver part lies behind the start of the object, so the cast down had to move the
  // address back.
  EXPECT_LT(reinterpret_cast<uintptr_t>(back._object), reinterpret_cast<uintptr_t>(receiver._object));
  WeakObjectSmartPointer<Receiver> weakReceiver(receiver);
  WeakObjectSmartPointer<Shape> weakShape = weakReceiver.DynamicCast<Both>().DynamicCast<Shape>();
  EXPECT_EQ(weakShape._object, shape._object);
  EXPECT_EQ(weakShape->_shapeValue, 1);
  EXPECT_EQ(weakShape._info, both._info);
}

TEST_F(PointerCastsTest, TheObjectDiesWithTheLastPointerOfAnyType) {
  WeakObjectSmartPointer<Shape> watch;
  // Read after the scope below, when no hard pointer is left but watch still holds its weak link.
  LinkInfo* info;
  {
    ObjectSmartPointer<Receiver> receiver(new Both);
    ObjectSmartPointer<Shape> shape = receiver.DynamicCast<Both>();
    watch = shape;
    info = shape._info;
    // Drops one of two hard links, so shape alone keeps the object alive.
    receiver = ObjectSmartPointer<Receiver>();
    EXPECT_EQ(info->_hardLinkCount, 1);
  }
  // A dead object's count is -1, not 0, which is what the ">= 0" assertions below test for.
  EXPECT_EQ(info->_hardLinkCount, -1);
  // A weak pointer does not turn null when its object dies, so a null check cannot tell whether
  // the object is alive.
  EXPECT_TRUE(watch != NULL);
  EXPECT_EQ(CaptureFailure([&] { watch.InstanceOf<Both>(); }).Head(),
            "Assertion failed: _info->_hardLinkCount >= 0");
  EXPECT_EQ(CaptureFailure([&] { watch.DynamicCast<Both>(); }).Head(),
            "Assertion failed: _info->_hardLinkCount >= 0");
}

TEST_F(PointerCastsTest, InstanceOfAnswersForTheObjectsClassAndNull) {
  ObjectSmartPointer<Shape> both(new Both);
  ObjectSmartPointer<Shape> other(new Other);
  WeakObjectSmartPointer<Shape> weakOther(other);
  EXPECT_TRUE(both.InstanceOf<Receiver>());
  EXPECT_TRUE(both.InstanceOf<Both>());
  EXPECT_FALSE(other.InstanceOf<Both>());
  EXPECT_FALSE(weakOther.InstanceOf<Receiver>());
  EXPECT_EQ(other._info->_hardLinkCount, 1);
  EXPECT_EQ(other._info->_weakLinkCount, 1);
  ObjectSmartPointer<Shape> null;
  // Null passes the type test, so a true answer does not prove that there is an object.
  EXPECT_TRUE(null.InstanceOf<Both>());
  EXPECT_TRUE(null.DynamicCast<Both>() == NULL);
  EXPECT_TRUE(WeakObjectSmartPointer<Shape>().DynamicCast<Both>() == NULL);
}

TEST_F(PointerCastsTest, AFailedCastReportsAndLeavesTheCountsAsTheyWere) {
  ObjectSmartPointer<Shape> other(new Other);
  WeakObjectSmartPointer<Shape> weak(other);
  EXPECT_EQ(CaptureFailure([&] { weak.DynamicCast<Both>(); }).Head(), "Assertion failed: object != NULL");
  EXPECT_EQ(CaptureFailure([&] { other.DynamicCast<Both>(); }).Head(), "Assertion failed: object != NULL");
  EXPECT_EQ(other._info->_hardLinkCount, 1);
  EXPECT_EQ(other._info->_weakLinkCount, 1);
  EXPECT_EXIT(other.DynamicCast<Receiver>(), ::testing::ExitedWithCode(1),
              "Assertion failed: object != NULL\n\ncore/ObjectSmartPointer.h, line");
}

TEST_F(PointerCastsTest, AHardCastAddsExactlyOneLink) {
  ObjectSmartPointer<Shape> first(new Both);
  ObjectSmartPointer<Shape> second(first);
  ObjectSmartPointer<Shape> third(first);
  {
    ObjectSmartPointer<Receiver> cast = first.DynamicCast<Receiver>();
    // Three Shape pointers and the cast result make 4.
    EXPECT_EQ(first._info->_hardLinkCount, 4);
    EXPECT_EQ(cast->_receiverValue, 2);
  }
  EXPECT_EQ(first._info->_hardLinkCount, 3);
}

TEST_F(PointerCastsTest, OrderedContainersFindEntriesByTheRawAddress) {
  ObjectSmartPointer<Shape> a(new Other);
  ObjectSmartPointer<Shape> b(new Both);
  std::map<WeakObjectSmartPointer<Shape>, int> values;
  values[a] = 1;
  values[b] = 2;
  EXPECT_EQ(values.find(b._object)->second, 2);
  EXPECT_EQ(values.find(a._object)->second, 1);
  std::set<ObjectSmartPointer<Shape>> hard{a, b, a};
  EXPECT_EQ(hard.size(), 2u);
  // Which object has the lower address is up to the allocator, so only agreement with the raw
  // order is checked.
  EXPECT_EQ(a < b, reinterpret_cast<uintptr_t>(a._object) < reinterpret_cast<uintptr_t>(b._object));
}

}  // namespace
