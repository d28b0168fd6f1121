// SkipTutorialGuard: the tutorial switch written at destruction.
#include "game/shell/SkipTutorialGuard.h"

#include "storage/PermanentStorage.h"

SkipTutorialGuard::~SkipTutorialGuard() noexcept(false) {
  if (PermanentStorage::IsLocalNameDefined("Want tutorial")) {
    PermanentStorage::SetLocalBool("Want tutorial", false);
  }
}
