// Player-change listeners: registration, the before/after walks and the last save at destruction.
#include <gtest/gtest.h>

#include "support/StorageFixture.h"

namespace {

using storagetest::JournalListener;

typedef std::vector<std::string> Journal;

// Forgets the last save at destruction.
class CarelessListener : public PlayerChangeListener {
 public:
  void BeforePlayerChange() override {}
  void AfterPlayerChange() override {}
};

// Removes another listener's registration while it is told, then puts it back afterwards.
class MeddlingListener : public PlayerChangeListener {
 public:
  // The derived destructor has to make this call itself: once the base destructor runs, virtual
  // calls no longer reach the overrides of this class. A destructor is noexcept by default, so
  // without noexcept(false) an assertion that throws would end the process.
  ~MeddlingListener() noexcept(false) override { BeforeDestruction(); }
  void BeforePlayerChange() override { ++_told; }
  void AfterPlayerChange() override {
    ++_told;
    if (_victim != nullptr) {
      PlayerChangeServer::RemoveListener(PlayerChangeServer::ListenerPointer(_victim));
      // The removed listener is remembered so that the test can register it again, and the victim
      // is cleared so that a later walk does not remove it twice.
      _removed = _victim;
      _victim = nullptr;
    }
  }
  PlayerChangeListener* _victim = nullptr;
  PlayerChangeListener* _removed = nullptr;
  int _told = 0;
};

TEST(PlayerChangeListener, ANewListenerIsToldOnlyOnceByItsDestruction) {
  Journal journal;
  // The server is shared by the whole process, so the count is compared with its starting value
  // and not with zero.
  size_t before = PlayerChangeServer::GetListenerCount();
  {
    ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
    EXPECT_EQ(PlayerChangeServer::GetListenerCount(), before + 1);
  }
  // No walk was started, so the single entry comes from the last save in the destructor.
  EXPECT_EQ(journal, Journal{"L before "});
  EXPECT_EQ(PlayerChangeServer::GetListenerCount(), before);
}

TEST(PlayerChangeListener, EveryListenerIsToldBeforeThenAfter) {
  Journal journal;
  // Both listeners write the same label because the walk follows their addresses, which differ
  // from run to run. The journal then reads the same in either order.
  ObjectSmartPointer<JournalListener> a(new JournalListener(&journal, "L"));
  ObjectSmartPointer<JournalListener> b(new JournalListener(&journal, "L"));
  PlayerChangeServer::NotifyBeforePlayerChange();
  PlayerChangeServer::NotifyAfterPlayerChange();
  EXPECT_EQ(journal, (Journal{"L before ", "L before ", "L after ", "L after "}));
}

TEST(PlayerChangeListener, ADerivedDestructorThatForgetsTheLastSaveFails) {
  EXPECT_EXIT(delete new CarelessListener, ::testing::ExitedWithCode(1), "_isDestructorAllowed");
}

TEST(PlayerChangeListener, TheLastSaveRunsOnlyOnce) {
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  // Both calls run in the child process. The listener here has not had its last save yet, so its
  // destructor can still make it.
  EXPECT_EXIT(
      {
        listener->BeforeDestruction();
        listener->BeforeDestruction();
      },
      ::testing::ExitedWithCode(1), "!_isDestructorAllowed");
}

TEST(PlayerChangeListener, CheckNoListenersFailsWhileOneLives) {
  Journal journal;
  // With no listener registered the check simply returns.
  PlayerChangeServer::CheckNoListeners();
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  EXPECT_EXIT(PlayerChangeServer::CheckNoListeners(), ::testing::ExitedWithCode(1), "_listeners.size\\(\\) == 0");
}

TEST(PlayerChangeListener, RegisteringTwiceOrRemovingAStrangerFails) {
  Journal journal;
  ObjectSmartPointer<JournalListener> listener(new JournalListener(&journal, "L"));
  PlayerChangeServer::ListenerPointer pointer(listener);
  EXPECT_EXIT(PlayerChangeServer::AddListener(pointer), ::testing::ExitedWithCode(1),
              "_listeners.find\\(listener\\) == _listeners.end\\(\\)");
  PlayerChangeServer::RemoveListener(pointer);
  EXPECT_EXIT(PlayerChangeServer::RemoveListener(pointer), ::testing::ExitedWithCode(1), "i != _listeners.end\\(\\)");
  // The removal above took effect in this process. The listener is put back because its
  // destruction removes the registration, and removing an unregistered listener asserts.
  PlayerChangeServer::AddListener(pointer);
}

TEST(PlayerChangeListener, AListenerRemovedDuringAWalkIsNotToldLaterInIt) {
  Journal journal;
  ObjectSmartPointer<MeddlingListener> first(new MeddlingListener);
  ObjectSmartPointer<MeddlingListener> second(new MeddlingListener);
  // Whichever of the two comes first in the walk removes the other.
  MeddlingListener* low = first._object < second._object ? first._object : second._object;
  MeddlingListener* high = low == first._object ? second._object : first._object;
  low->_victim = high;
  PlayerChangeServer::NotifyAfterPlayerChange();
  EXPECT_EQ(low->_told, 1);
  // The walk must cope with an entry that vanishes while it runs: the removed listener is skipped
  // and is not told from a stale list.
  EXPECT_EQ(high->_told, 0);
  // The higher listener must be registered again before it is destroyed, or the removal at its
  // destruction would assert.
  PlayerChangeServer::AddListener(PlayerChangeServer::ListenerPointer(low->_removed));
}

}  // namespace
