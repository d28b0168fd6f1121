// PlayerChangeListener and PlayerChangeServer: telling live per-player state around player changes.
#pragma once

#include <set>

#include "core/ObjectSmartPointer.h"

// Keeps per-player state in live form: writes it into the active player's variables in
// BeforePlayerChange and reads it back in AfterPlayerChange. A derived destructor must call
// BeforeDestruction first, while the derived object is still whole.
class PlayerChangeListener : public virtual Interface {
 public:
  PlayerChangeListener();
  ~PlayerChangeListener() noexcept(false) override;

  virtual void BeforePlayerChange() = 0;
  virtual void AfterPlayerChange() = 0;

  // What a commit tells the listener. The player stays and his variables hold what the listeners have
  // just written, so by default both notifications come, as at a change of player; a listener whose
  // reload would restart what is on show (a tank's fish, a settled level) takes only the first, which
  // writes its state, and one that writes nothing then (a device stored as it is bought) takes neither.
  enum class CommitNotice { BOTH, BEFORE_ONLY, NONE };
  virtual CommitNotice NoticeOfCommit() const { return CommitNotice::BOTH; }

  // The last save of the listener's state; runs BeforePlayerChange once.
  void BeforeDestruction();

  bool _isDestructorAllowed;
};

// Knows every living PlayerChangeListener (weakly) and tells them all, in address order.
class PlayerChangeServer {
 public:
  typedef WeakObjectSmartPointer<PlayerChangeListener> ListenerPointer;

  static void AddListener(const ListenerPointer& listener);
  static void RemoveListener(const ListenerPointer& listener);
  static void NotifyBeforePlayerChange();
  static void NotifyAfterPlayerChange();
  static void CheckNoListeners();

  // The number of registered listeners.
  static size_t GetListenerCount();

  // True while a commit tells the listeners (PlayerChangeListener::NoticeOfCommit).
  static bool IsCommitting();

  // Marks the notifications of one commit, also when a failure leaves it early.
  class CommitScope {
   public:
    CommitScope();
    ~CommitScope();
    CommitScope(const CommitScope&) = delete;
    CommitScope& operator=(const CommitScope&) = delete;
  };

 private:
  typedef void (PlayerChangeListener::*Notification)();
  static void NotifyAll(Notification notification);

  static std::set<ListenerPointer> _listeners;  // ordered by the listener's address
  static bool _isCommitting;
};
