// Cached views of stored values: when they read, when they answer changed, and when they write.
#include <gtest/gtest.h>

#include <cmath>

#include "storage/PermanentVariable.h"
#include "support/FailureCapture.h"
#include "support/StorageFixture.h"

namespace {

using storagetest::StorageTest;

// Returns the view through its common base, so that views with and without a default are used
// alike. Creating one reads nothing, hence the name need not exist yet.
template <class Scope, class T>
ObjectSmartPointer<CommonPermanentVariable<Scope, T>> View(const std::string& name) {
  return ObjectSmartPointer<CommonPermanentVariable<Scope, T>>(new PermanentVariable<Scope, T>(name));
}

// Like View, but a read of an undefined name stores the default instead of failing.
template <class Scope, class T>
ObjectSmartPointer<CommonPermanentVariable<Scope, T>> ViewOrDef(const std::string& name, T defaultValue) {
  return ObjectSmartPointer<CommonPermanentVariable<Scope, T>>(new PermanentVariableOrDef<Scope, T>(name, defaultValue));
}

// The name must be defined in the set: the result of find is used without a test for the end.
size_t ListenerCount(PermanentVariableSet& set, const std::string& name) {
  return set._variables.find(name)->second.GetListenerCount();
}

TEST_F(StorageTest, AFreshViewHasChangedUntilItsFirstRead) {
  LoadMinimal();
  PermanentStorage::SetGlobalInt("n", 4);
  auto view = View<Global, int>("n");
  EXPECT_TRUE(view->HasChanged());
  // The view registers as a listener at its first read, not when it is created, so a view that was
  // never read costs the value nothing.
  EXPECT_EQ(ListenerCount(PermanentStorageTestPeer::Globals(), "n"), 0u);
  EXPECT_EQ(view->GetValue(), 4);
  EXPECT_FALSE(view->HasChanged());
  EXPECT_EQ(ListenerCount(PermanentStorageTestPeer::Globals(), "n"), 1u);
  EXPECT_EQ(view->_referenceCount, 1);
}

TEST_F(StorageTest, AWriteThroughOneViewIsSeenByTheOther) {
  LoadMinimal();
  PermanentStorage::SetLocalString("s", "old");
  auto a = View<Local, std::string>("s");
  auto b = View<Local, std::string>("s");
  EXPECT_EQ(a->GetValue(), "old");
  EXPECT_EQ(b->GetValue(), "old");
  // The write releases every listener of the value, the writing view included, so its own cache
  // becomes invalid too and it has to read again.
  a->SetValue("new");
  EXPECT_FALSE(a->_isCachedValueValid);
  EXPECT_TRUE(a->HasChanged());
  EXPECT_TRUE(b->HasChanged());
  // Asking does not use up the change. As long as the value differs from the cache, the answer
  // stays true until GetValue is called.
  EXPECT_TRUE(b->HasChanged());
  EXPECT_EQ(a->GetValue(), "new");
  EXPECT_EQ(b->GetValue(), "new");
  EXPECT_FALSE(a->HasChanged());
  EXPECT_FALSE(b->HasChanged());
}

TEST_F(StorageTest, WritingTheCachedValueWritesNothing) {
  LoadMinimal();
  PermanentStorage::SetGlobalBool("b", true);
  auto a = View<Global, bool>("b");
  auto b = View<Global, bool>("b");
  a->GetValue();
  b->GetValue();
  // The view has a valid cache equal to the new value and skips the write. Both listeners
  // therefore stay registered, whereas a direct set of an equal value would release them.
  a->SetValue(true);
  EXPECT_TRUE(b->_isCachedValueValid);
  EXPECT_EQ(ListenerCount(PermanentStorageTestPeer::Globals(), "b"), 2u);
  // A fresh view cannot tell: it writes, and the others re-read an equal value.
  auto c = View<Global, bool>("b");
  c->SetValue(true);
  EXPECT_FALSE(a->_isCachedValueValid);
  EXPECT_FALSE(b->_isCachedValueValid);
  // The cache is invalid, so the question re-reads the value, finds true equal to the old true and
  // answers no. That re-read also makes the cache valid again, without a call of GetValue.
  EXPECT_FALSE(a->HasChanged());
  EXPECT_TRUE(a->_isCachedValueValid);
  EXPECT_FALSE(b->HasChanged());
}

TEST_F(StorageTest, ADefaultViewStoresItsDefaultAgainAfterUndefine) {
  LoadMinimal();
  auto view = ViewOrDef<Global, int>("n", 3);
  EXPECT_EQ(view->GetValue(), 3);
  EXPECT_EQ(PermanentStorage::GetGlobalInt("n"), 3);
  PermanentStorage::UndefGlobalName("n");
  // Undefine invalidated the cache. The question reads again with the default, which stores 3
  // anew, and 3 equals the cached 3, so nothing has changed although the name was gone for a
  // moment.
  EXPECT_FALSE(view->HasChanged());
  EXPECT_EQ(PermanentStorage::GetGlobalInt("n"), 3);
  PermanentStorage::SetGlobalInt("n", 8);
  PermanentStorage::UndefGlobalName("n");
  // The name is undefined again, so whichever view reads first decides the value. This one stores
  // 9; the older view then finds 9, compares it with its cached 3 and never uses its own default.
  auto other = ViewOrDef<Global, int>("n", 9);
  EXPECT_EQ(other->GetValue(), 9);
  EXPECT_TRUE(view->HasChanged());
  EXPECT_EQ(view->GetValue(), 9);
}

TEST_F(StorageTest, AViewOfAMissingNameFailsAtItsReads) {
  LoadMinimal();
  auto view = View<Local, float>("missing");
  // A view that was never read answers yes without looking into the storage, so a missing name
  // does not fail here yet.
  EXPECT_TRUE(view->HasChanged());
  EXPECT_EXIT(view->GetValue(), ::testing::ExitedWithCode(1), "Error: Float variable missing does not exist");
  PermanentStorage::SetLocalFloat("missing", 1.0f);
  EXPECT_EQ(view->GetValue(), 1.0f);
  PermanentStorage::UndefLocalName("missing");
  // Now the view has an old value to compare with, so the question itself must read the storage,
  // and it fails where GetValue would.
  EXPECT_EXIT(view->HasChanged(), ::testing::ExitedWithCode(1), "Error: Float variable missing does not exist");
}

TEST_F(StorageTest, AViewOfAnotherKindFailsTheTypeCheck) {
  LoadMinimal();
  PermanentStorage::SetGlobalInt("n", 1);
  auto view = View<Global, bool>("n");
  EXPECT_EXIT(view->GetValue(), ::testing::ExitedWithCode(1),
              "Error: The type of the variable \"n\" is int: it must be bool, as it is read");
}

// One state of the incoming player. The value is used only if incomingHasValue is set; the
// outgoing player and the default both have 5.
struct SwitchCase {
  const char* what;
  bool incomingHasValue;
  int incomingValue;
  bool expectChanged;
};

TEST_F(StorageTest, LocalViewsAcrossAPlayerSwitch) {
  const SwitchCase cases[] = {
      {"same value", true, 5, false},
      {"other value", true, 6, true},
      {"no value, default equal to the cache", false, 0, false},
  };
  for (const SwitchCase& c : cases) {
    storagetest::DiscardStorage();
    LoadMinimal();
    // The new player becomes the active one, so the local set below goes to "In" until "Ann" is
    // made active again.
    PermanentStorage::CreatePlayer("In");
    if (c.incomingHasValue) {
      PermanentStorage::SetLocalInt("n", c.incomingValue);
    }
    PermanentStorage::SetActivePlayer("Ann");
    PermanentStorage::SetLocalInt("n", 5);
    auto view = ViewOrDef<Local, int>("n", 5);
    EXPECT_EQ(view->GetValue(), 5);
    PermanentStorage::Commit();
    PermanentStorage::BackupActivePlayer("~");
    // Saving and backing up leave the active player's values in place, so they must not disturb
    // the views.
    EXPECT_TRUE(view->_isCachedValueValid) << c.what;
    PermanentStorage::SetActivePlayer("In");
    EXPECT_FALSE(view->_isCachedValueValid) << c.what;
    // The re-read takes place in the incoming player's scope and is compared with the 5 cached
    // from the outgoing one: 5 gives no change, 6 gives one, and a missing value is filled with
    // the default 5 and gives none.
    EXPECT_EQ(view->HasChanged(), c.expectChanged) << c.what;
    EXPECT_EQ(view->GetValue(), c.incomingHasValue ? c.incomingValue : 5) << c.what;
    EXPECT_EQ(PermanentStorage::GetLocalInt("n"), view->GetValue()) << c.what;
  }
}

TEST_F(StorageTest, ALocalViewWhoseNameTheIncomingPlayerLacksFails) {
  LoadMinimal();
  PermanentStorage::SetLocalInt("n", 1);
  auto view = View<Local, int>("n");
  view->GetValue();
  PermanentStorage::CreatePlayer("Bob");
  // The view has no default, so it cannot fill the gap in the new player's empty scope.
  EXPECT_EXIT(view->HasChanged(), ::testing::ExitedWithCode(1), "Error: Int variable n does not exist");
}

TEST_F(StorageTest, ANanIsNeverWrittenThroughAViewAndTheOtherViewsStayValid) {
  LoadMinimal();
  PermanentStorage::SetGlobalFloat("f", 1.5f);
  auto view = View<Global, float>("f");
  auto other = View<Global, float>("f");
  other->GetValue();
  // The refusal must come before the listeners are released. Otherwise the other view would lose
  // its cache over a write that never happened.
  const testsupport::ReportedFailure failure = testsupport::CaptureFailure([&] { view->SetValue(std::nanf("")); });
  EXPECT_EQ(failure.Head(), "Error: The float \"f\" is nan: it must be between -3.4e38 and 3.4e38");
  EXPECT_EQ(view->GetValue(), 1.5f);
  EXPECT_FALSE(other->HasChanged());
  EXPECT_EQ(other->GetValue(), 1.5f);
}

TEST_F(StorageTest, DestroyingAViewRemovesOnlyAListeningReference) {
  LoadMinimal();
  PermanentStorage::SetGlobalInt("n", 1);
  {
    auto listening = View<Global, int>("n");
    listening->GetValue();
    auto fresh = View<Global, int>("n");
    // The fresh view never registered, so its destruction must not try to remove a reference. At
    // the end of the block only the listening view takes its own away.
    EXPECT_EQ(ListenerCount(PermanentStorageTestPeer::Globals(), "n"), 1u);
  }
  EXPECT_EQ(ListenerCount(PermanentStorageTestPeer::Globals(), "n"), 0u);
  auto stale = View<Global, int>("n");
  stale->GetValue();
  // This write has already released the view's reference, so the view can be destroyed after the
  // storage is discarded without having to deregister.
  PermanentStorage::SetGlobalInt("n", 2);
  storagetest::DiscardStorage();
  stale = ObjectSmartPointer<CommonPermanentVariable<Global, int>>();
}

TEST_F(StorageTest, UnloadDropsEveryCache) {
  LoadMinimal();
  auto view = ViewOrDef<Global, std::string>("s", "d");
  EXPECT_EQ(view->GetValue(), "d");
  PermanentStorage::Unload();
  // Unloading releases the listeners like a change does, so no view goes on answering from values
  // that are no longer loaded.
  EXPECT_FALSE(view->_isCachedValueValid);
  EXPECT_EQ(view->_referenceCount, 0);
}

}  // namespace
