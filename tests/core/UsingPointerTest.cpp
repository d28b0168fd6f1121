// UsingPointer: one Acquire per holder, Release before Acquire on reassignment, null comparisons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/DynamicArray.h"
#include "core/UsingPointer.h"
#include "support/FailureCapture.h"

namespace {

using testsupport::CaptureFailure;

// A resource that counts its users and writes every call into a shared journal.
struct Counting : public virtual Interface {
  // Keeps both pointers without copying what they point to, so the journal must outlive the
  // resource.
  Counting(const char* name, std::vector<std::string>* journal) : _name(name), _journal(journal) {}
  void Acquire() {
    ++_users;
    _journal->push_back(std::string("acquire ") + _name);
  }
  void Release() {
    --_users;
    _journal->push_back(std::string("release ") + _name);
  }
  const char* _name;
  std::vector<std::string>* _journal;
  int _users = 0;
};

// The resources' owner, apart from the fixture, whose destructor may not throw.
struct Owners {
  ObjectSmartPointer<Counting> x;
  ObjectSmartPointer<Counting> y;
};

// Creates two resources whose only hard links are in _owners, and hands them to the tests as weak
// pointers. User counts and the shared journal then show which calls a holder made, and in what
// order.
class UsingPointerTest : public testsupport::LogInTempFolder {
 protected:
  void SetUp() override {
    testsupport::LogInTempFolder::SetUp();
    _owners = new Owners{ObjectSmartPointer<Counting>(new Counting("X", &_journal)),
                         ObjectSmartPointer<Counting>(new Counting("Y", &_journal))};
    // Raw pointers let the tests read counts without adding links of their own. They are valid
    // until TearDown deletes the owners.
    _x = _owners->x._object;
    _y = _owners->y._object;
  }
  void TearDown() override {
    // The owners hold the last hard links, so they must go before the check that no object is
    // left.
    delete _owners;
    testsupport::LogInTempFolder::TearDown();
    CheckAllObjectsDestroyed();
  }
  WeakObjectSmartPointer<Counting> X() { return _x; }
  WeakObjectSmartPointer<Counting> Y() { return _y; }

  std::vector<std::string> _journal;
  Owners* _owners = nullptr;
  Counting* _x = nullptr;
  Counting* _y = nullptr;
};

TEST_F(UsingPointerTest, ANullHolderCallsNothingAndRefusesUse) {
  {
    UsingPointer<Counting> holder;
    EXPECT_TRUE(holder == NULL);
    EXPECT_FALSE(holder != NULL);
    EXPECT_EQ(CaptureFailure([&] { holder.GetPointer(); }).Head(), "Assertion failed: _pointer != NULL");
    EXPECT_EXIT(holder.GetPointer(), ::testing::ExitedWithCode(1),
                "Assertion failed: _pointer != NULL\n\ncore/UsingPointer.h, line");
  }
  // Checked after the scope, so the destructor of a null holder is covered too.
  EXPECT_TRUE(_journal.empty());
}

TEST_F(UsingPointerTest, EachHolderIsOneUserAndHoldsWeakly) {
  {
    UsingPointer<Counting> first(X());
    EXPECT_EQ(_x->_users, 1);
    // Still only the owner's link: a holder counts as a user but does not keep the resource alive.
    EXPECT_EQ(_x->_linkInfo->_hardLinkCount, 1);
    {
      UsingPointer<Counting> copy(first);
      EXPECT_EQ(_x->_users, 2);
      EXPECT_EQ(copy.GetPointer()->_name, std::string("X"));
    }
    EXPECT_EQ(_x->_users, 1);
  }
  EXPECT_EQ(_x->_users, 0);
  EXPECT_EQ(_x->_linkInfo->_weakLinkCount, 0);
  EXPECT_EQ(_journal, (std::vector<std::string>{"acquire X", "acquire X", "release X", "release X"}));
}

TEST_F(UsingPointerTest, AssignmentReleasesTheOldBeforeAcquiringTheNew) {
  UsingPointer<Counting> a(X());
  UsingPointer<Counting> b(Y());
  // Drops the entries of the two constructors, so that the journal shows the assignment alone.
  _journal.clear();
  a = b;
  EXPECT_EQ(_journal, (std::vector<std::string>{"release X", "acquire Y"}));
  EXPECT_EQ(_x->_users, 0);
  // Both a and b now use Y.
  EXPECT_EQ(_y->_users, 2);
  _journal.clear();
  // From here to the empty-journal check, each assignment gives a holder what it already has,
  // itself and null included, and none may call Release or Acquire.
  a = b;
  UsingPointer<Counting>& self = a;
  a = self;
  a = Y();
  UsingPointer<Counting> nullA;
  UsingPointer<Counting> nullB;
  nullA = nullB;
  EXPECT_TRUE(_journal.empty());
  // Assigning null releases Y and acquires nothing, which leaves b as its one user.
  a = WeakObjectSmartPointer<Counting>();
  EXPECT_EQ(_journal, (std::vector<std::string>{"release Y"}));
  EXPECT_TRUE(a == NULL);
  EXPECT_EQ(_y->_users, 1);
}

TEST_F(UsingPointerTest, ComparingWithAnythingButNullFails) {
  UsingPointer<Counting> holder(X());
  EXPECT_TRUE(holder != NULL);
  // Even the holder's own resource is refused, since the operator accepts nothing but NULL.
  EXPECT_EQ(CaptureFailure([&] { (void)(holder == _x); }).Head(), "Assertion failed: second == NULL");
}

TEST_F(UsingPointerTest, HoldersInArraysAndSetsReleaseWithTheContainer) {
  {
    DynamicArray<UsingPointer<Counting>> holders(3, UsingPointer<Counting>(X()));
    // The temporary that filled the array has already released X by now, leaving one user per
    // element.
    EXPECT_EQ(_x->_users, 3);
    std::set<UsingPointer<Counting>> set{UsingPointer<Counting>(X()), UsingPointer<Counting>(Y()),
                                         UsingPointer<Counting>(X())};
    EXPECT_EQ(set.size(), 2u);
    // Three from the array and one from the set, which dropped the second X as a duplicate. The
    // temporaries of the initializer list are gone.
    EXPECT_EQ(_x->_users, 4);
  }
  EXPECT_EQ(_x->_users, 0);
  EXPECT_EQ(_y->_users, 0);
}

}  // namespace
