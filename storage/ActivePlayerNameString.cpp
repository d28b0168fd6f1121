// The active player's name variable and its player-change states.
#include "storage/ActivePlayerNameString.h"

#include "storage/PermanentStorage.h"

// Caches the active player's name until a player change marks it stale. The object starts as if
// inside a change, so that the constructor's AfterPlayerChange call passes its assertion and ends
// it.
ActivePlayerNameString::ActivePlayerNameString()
    : _isNameValid(false), _isInPlayerChange(true), _isNameRead(false) {
  AfterPlayerChange();
}

ActivePlayerNameString::~ActivePlayerNameString() noexcept(false) { BeforeDestruction(); }

void ActivePlayerNameString::BeforePlayerChange() {
  Assert(!_isInPlayerChange);
  _isInPlayerChange = true;
  _isNameValid = false;
}

void ActivePlayerNameString::AfterPlayerChange() {
  Assert(_isInPlayerChange);
  _isInPlayerChange = false;
  Assert(!_isNameValid);
}

std::string ActivePlayerNameString::GetValue() {
  Assert(!_isInPlayerChange);
  if (!_isNameValid) {
    _name = PermanentStorage::GetActivePlayerName();
    _isNameValid = true;
    _isNameRead = true;
    Assert(_isNameValid);
  }
  return _name;
}

bool ActivePlayerNameString::HasChanged() {
  if (_isNameValid) {
    return false;
  }
  // Before the first read there is no name to compare with.
  if (!_isNameRead) {
    return true;
  }
  // The name survived the change, so the cached copy becomes valid again.
  if (_name == PermanentStorage::GetActivePlayerName()) {
    _isNameValid = true;
    return false;
  }
  return true;
}
