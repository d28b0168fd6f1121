// Registration of player-change listeners and the before/after walks over them.
#include "storage/PlayerChangeListener.h"

#include "core/AssertOrReturn.h"

#include <vector>

// Keeps one process-wide set of living listeners and walks it before and after a player change.
// Constructing a listener registers it and destroying it removes it, so the set follows object
// lifetime without calls from derived classes. A commit runs the same walks under a CommitScope,
// whose flag makes NotifyAll heed what each listener answers in NoticeOfCommit.
std::set<PlayerChangeServer::ListenerPointer> PlayerChangeServer::_listeners;
bool PlayerChangeServer::_isCommitting = false;

PlayerChangeListener::PlayerChangeListener() : _isDestructorAllowed(false) {
  PlayerChangeServer::AddListener(PlayerChangeServer::ListenerPointer(this));
}

PlayerChangeListener::~PlayerChangeListener() noexcept(false) {
  Assert(_isDestructorAllowed);
  PlayerChangeServer::RemoveListener(PlayerChangeServer::ListenerPointer(this));
}

void PlayerChangeListener::BeforeDestruction() {
  Assert(!_isDestructorAllowed);
  // Called directly, not through NotifyAll, so a listener that takes no commit notices still saves
  // here. The flag is set only once this returns: if it throws, the destructor's check still
  // fails.
  BeforePlayerChange();
  _isDestructorAllowed = true;
}

void PlayerChangeServer::AddListener(const ListenerPointer& listener) {
  Assert(_listeners.find(listener) == _listeners.end());
  _listeners.insert(listener);
}

void PlayerChangeServer::RemoveListener(const ListenerPointer& listener) {
  auto i = _listeners.find(listener);
  AssertOrReturn(i != _listeners.end(), );
  _listeners.erase(i);
}

void PlayerChangeServer::NotifyBeforePlayerChange() { NotifyAll(&PlayerChangeListener::BeforePlayerChange); }

void PlayerChangeServer::NotifyAfterPlayerChange() { NotifyAll(&PlayerChangeListener::AfterPlayerChange); }

void PlayerChangeServer::CheckNoListeners() { Assert(_listeners.size() == 0); }

size_t PlayerChangeServer::GetListenerCount() { return _listeners.size(); }

// Walks a copy of the set, so that a listener may add or remove listeners while it is told: one
// removed meanwhile is skipped, one added meanwhile is told from the next walk on.
void PlayerChangeServer::NotifyAll(Notification notification) {
  std::vector<ListenerPointer> snapshot(_listeners.begin(), _listeners.end());
  for (const ListenerPointer& listener : snapshot) {
    auto i = _listeners.find(listener);
    // The set finds by address, and a new listener may occupy the address of one destroyed during
    // this walk; comparing _info as well tells the two apart.
    if (i == _listeners.end() || i->_info != listener._info) {
      continue;
    }
    PlayerChangeListener* target = listener.operator->();
    const PlayerChangeListener::CommitNotice notice = target->NoticeOfCommit();
    // The notice counts only during a commit: a BEFORE_ONLY listener then gets the first walk and
    // is skipped in the second, while at a real player change it gets both.
    if (_isCommitting && (notice == PlayerChangeListener::CommitNotice::NONE ||
                          (notice == PlayerChangeListener::CommitNotice::BEFORE_ONLY &&
                           notification != &PlayerChangeListener::BeforePlayerChange))) {
      continue;
    }
    (target->*notification)();
  }
}

bool PlayerChangeServer::IsCommitting() { return _isCommitting; }

PlayerChangeServer::CommitScope::CommitScope() { _isCommitting = true; }

PlayerChangeServer::CommitScope::~CommitScope() { _isCommitting = false; }
