// Controllers: acceptance of added controllers, per-frame updates, pausing and removal when finished.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/Controllers.h"

namespace {

// A controller that writes every update and its deletion into a shared journal.
class JournalController : public IController {
 public:
  // Neither pointer is owned: the journal and the set must outlive the controller, because its
  // destructor writes to both.
  JournalController(const std::string& name, std::vector<std::string>* journal, std::set<IController*>* alive)
      : IController(name), _journal(journal), _alive(alive) {
    _alive->insert(this);
  }
  // Taking itself out of the set is what lets the loop in TearDown end, and it keeps TearDown from
  // deleting again what the manager has already deleted.
  ~JournalController() override {
    _journal->push_back(_name + " deleted");
    _alive->erase(this);
  }

  // The entry is written before the hook runs, so whatever the hook causes comes later in the
  // journal. An empty hook must be skipped, as calling an empty std::function throws.
  void Update(float dt) override {
    _journal->push_back(_name + " " + std::to_string(dt));
    if (_onUpdate) {
      _onUpdate();
    }
  }
  // Writes nothing to the journal, so the tests do not depend on how often the manager asks.
  bool IsFinished() override { return _finished; }

  void Pause(bool paused) { _isPaused = paused; }

  bool _finished = false;
  std::function<void()> _onUpdate;

 private:
  std::vector<std::string>* _journal;
  std::set<IController*>* _alive;
};

// Builds the text that Update writes, with the six decimals of std::to_string: Step("a", 0.5f) is
// "a 0.500000".
std::string Step(const char* name, float dt) { return std::string(name) + " " + std::to_string(dt); }

class ControllersTest : public ::testing::Test {
 protected:
  // The manager never deletes unfinished controllers; the test does.
  void TearDown() override {
    // Each delete erases the controller from the set, which would invalidate an iterator held
    // across it, so the loop takes begin() afresh.
    while (!_alive.empty()) {
      delete *_alive.begin();
    }
  }
  // The caller gets a raw pointer. The manager deletes the controller once it is finished;
  // otherwise TearDown does, so a test must not keep using a pointer after the update that removes
  // it.
  JournalController* Make(const std::string& name) { return new JournalController(name, &_journal, &_alive); }
  std::vector<std::string> _journal;
  std::set<IController*> _alive;
  Core::ControllerManager _manager;
};

TEST_F(ControllersTest, AddedControllerWaitsUntilAcceptedThenGetsZeroStep) {
  _manager.addController(Make("a"));
  EXPECT_TRUE(_manager.HasPending());
  // A pending controller gets no update: the 0.5 step leaves no entry, and the first one is the
  // zero step of the acceptance.
  _manager.Update(0.5f);
  EXPECT_TRUE(_journal.empty());
  _manager.AcceptPending();
  EXPECT_FALSE(_manager.HasPending());
  EXPECT_EQ(0u, _manager.GetPendingCount());
  EXPECT_EQ(1u, _manager.GetControllerCount());
  EXPECT_EQ(std::vector<std::string>({Step("a", 0.0f)}), _journal);
}

TEST_F(ControllersTest, AcceptanceKeepsTheOrderOfAddition) {
  _manager.addController(Make("a"));
  _manager.AcceptPending();
  _manager.addController(Make("b"));
  _manager.addController(Make("c"));
  _manager.AcceptPending();
  // Drops the zero steps of both acceptances, so that the journal holds the order of one update.
  _journal.clear();
  _manager.Update(0.25f);
  EXPECT_EQ(std::vector<std::string>({Step("a", 0.25f), Step("b", 0.25f), Step("c", 0.25f)}), _journal);
}

// A frame: accept, update, accept; the controller added during the update joins at the second
// acceptance point with a zero step and gets the frame step from the next frame on.
TEST_F(ControllersTest, ControllerAddedDuringUpdateJoinsAtNextAcceptancePoint) {
  JournalController* spawner = Make("spawner");
  _manager.addController(spawner);
  _manager.AcceptPending();
  _journal.clear();
  bool spawned = false;
  // The flag makes the hook add one child in total; without it the second update below would add
  // another.
  spawner->_onUpdate = [&] {
    if (!spawned) {
      spawned = true;
      _manager.addController(Make("child"));
    }
  };

  _manager.Update(0.5f);
  EXPECT_TRUE(_manager.HasPending());
  EXPECT_EQ(1u, _manager.GetControllerCount());
  // The second acceptance gives the zero step to the child alone; the spawner, accepted earlier,
  // gets no further entry.
  _manager.AcceptPending();
  EXPECT_EQ(std::vector<std::string>({Step("spawner", 0.5f), Step("child", 0.0f)}), _journal);

  _journal.clear();
  _manager.Update(0.125f);
  EXPECT_EQ(std::vector<std::string>({Step("spawner", 0.125f), Step("child", 0.125f)}), _journal);
}

// Acceptance does not look at IsFinished, hence the zero step. The next Update removes the
// controller before its turn, so no 0.5 entry appears.
TEST_F(ControllersTest, ControllerFinishedWhenAcceptedIsUpdatedOnceThenDeleted) {
  JournalController* done = Make("done");
  done->_finished = true;
  _manager.addController(done);
  _manager.AcceptPending();
  EXPECT_EQ(std::vector<std::string>({Step("done", 0.0f)}), _journal);
  _manager.Update(0.5f);
  EXPECT_EQ(std::vector<std::string>({Step("done", 0.0f), "done deleted"}), _journal);
  EXPECT_EQ(0u, _manager.GetControllerCount());
}

TEST_F(ControllersTest, PausedControllerIsNeitherUpdatedNorRemovedUntilFinished) {
  JournalController* paused = Make("paused");
  _manager.addController(paused);
  _manager.addController(Make("running"));
  _manager.AcceptPending();
  paused->Pause(true);
  _journal.clear();

  _manager.Update(0.5f);
  _manager.Update(0.5f);
  EXPECT_EQ(std::vector<std::string>({Step("running", 0.5f), Step("running", 0.5f)}), _journal);
  EXPECT_EQ(2u, _manager.GetControllerCount());

  // A pause does not hold back removal. The paused controller was added first, yet its deletion is
  // written after the step of the running one, so finished controllers are deleted after the
  // others have been updated.
  paused->_finished = true;
  _journal.clear();
  _manager.Update(0.5f);
  EXPECT_EQ(std::vector<std::string>({Step("running", 0.5f), "paused deleted"}), _journal);
  EXPECT_EQ(1u, _manager.GetControllerCount());
}

TEST_F(ControllersTest, ZeroStepUpdatesEveryUnpausedController) {
  JournalController* paused = Make("paused");
  _manager.addController(Make("a"));
  _manager.addController(paused);
  _manager.addController(Make("b"));
  _manager.AcceptPending();
  paused->Pause(true);
  _journal.clear();
  _manager.Update(0.0f);
  EXPECT_EQ(std::vector<std::string>({Step("a", 0.0f), Step("b", 0.0f)}), _journal);
}

// IsFinished is asked before the update, so finishing during an update is seen one call later.
TEST_F(ControllersTest, ControllerFinishingDuringItsUpdateIsRemovedAtTheNextCall) {
  JournalController* last = Make("last");
  _manager.addController(last);
  _manager.AcceptPending();
  _journal.clear();
  last->_onUpdate = [last] { last->_finished = true; };
  _manager.Update(0.5f);
  EXPECT_EQ(std::vector<std::string>({Step("last", 0.5f)}), _journal);
  EXPECT_EQ(1u, _manager.GetControllerCount());
  _manager.Update(0.5f);
  EXPECT_EQ(std::vector<std::string>({Step("last", 0.5f), "last deleted"}), _journal);
  EXPECT_EQ(0u, _manager.GetControllerCount());
}

TEST_F(ControllersTest, ManagerDestructionDeletesNoController) {
  std::vector<std::string> journal;
  // Registered in _alive like the others but writing to a local journal.
  JournalController* survivor = new JournalController("survivor", &journal, &_alive);
  {
    Core::ControllerManager manager;
    manager.addController(survivor);
    manager.AcceptPending();
  }
  EXPECT_EQ(std::vector<std::string>({Step("survivor", 0.0f)}), journal);
  // Must be deleted here: the destructor writes to the local journal, which is gone by the time
  // TearDown runs.
  delete survivor;
}

// The other tests work on the fixture's own _manager. One that added to the global manager and
// left something there would break this test when both run in one process.
TEST_F(ControllersTest, GlobalManagerStartsEmpty) {
  EXPECT_FALSE(Core::controllerManager.HasPending());
  EXPECT_EQ(0u, Core::controllerManager.GetControllerCount());
}

}  // namespace

namespace {

TEST_F(ControllersTest, DeletingTheFinishedOnesUpdatesNoneAndKeepsTheOthersRunningOrPending) {
  JournalController* running = Make("running");
  JournalController* done = Make("done");
  _manager.addController(running);
  _manager.addController(done);
  _manager.AcceptPending();
  JournalController* waiting = Make("waiting");
  JournalController* gone = Make("gone");
  _manager.addController(waiting);
  _manager.addController(gone);
  done->_finished = true;
  gone->_finished = true;
  _journal.clear();
  // Covers both lists, the accepted controllers first and then the pending ones. The journal holds
  // deletions and no steps, and the waiting controller stays pending without being accepted.
  _manager.DeleteFinished();
  EXPECT_EQ(_journal, (std::vector<std::string>{"done deleted", "gone deleted"}));
  EXPECT_EQ(_manager.GetControllerCount(), 1u);
  EXPECT_EQ(_manager.GetPendingCount(), 1u);
  EXPECT_TRUE(_manager.HasPending());
}

}  // namespace
