// The object list, the state word and the link record of every object.
#include "core/Object.h"

#include "core/AssertOrReturn.h"

namespace {
// Set once the sentinel exists; lets its own destructor know itself without touching the static.
const Object* sentinelAddress = nullptr;

LinkInfo* NewLinkInfo() {
  LinkInfo* info = new LinkInfo;
  info->_hardLinkCount = 0;
  info->_weakLinkCount = 0;
  return info;
}
}  // namespace

// The sentinel links to itself without asking Root(), so its construction never recurses.
Object::Object(SentinelTag) : _prevObject(this), _nextObject(this), _state(OK_STATE), _linkInfo(NewLinkInfo()) {
  sentinelAddress = this;
}

Object& Object::Root() {
  static Object sentinel{SentinelTag{}};
  return sentinel;
}

Object::Object() {
  _state = OK_STATE;
  _linkInfo = NewLinkInfo();
  Object& root = Root();
  _nextObject = &root;
  _prevObject = root._prevObject;
  root._prevObject = this;
  _prevObject->_nextObject = this;
}

Object::~Object() noexcept(false) {
  Assert(_state == OK_STATE);
  _state = 0;
  if (this == sentinelAddress) {
    Assert(_nextObject == this);
    Assert(_prevObject == this);
  } else {
    Assert(_nextObject != this);
    _nextObject->_prevObject = _prevObject;
    Assert(_prevObject != this);
    _prevObject->_nextObject = _nextObject;
  }
  AssertOrReturn(_linkInfo != NULL, );
  Assert(_linkInfo->_hardLinkCount == 0);
  Assert(_linkInfo->_weakLinkCount >= 0);
  if (_linkInfo->_weakLinkCount == 0) {
    delete _linkInfo;
  } else {
    _linkInfo->_hardLinkCount = -1;
  }
  _linkInfo = nullptr;
}

void Object::ReportBrokenState() const { Assert(_state == OK_STATE); }

void CheckAllObjectsDestroyed() {
  // A local name for the accessor, so that the leak report reads Root() rather than Object::Root().
  Object& (&Root)() = Object::Root;
  Assert(Root()._nextObject == &Root());
  Assert(Root()._prevObject == &Root());
}
