// MousePosRememberer: the checked read of the stored position.
#include "gui/MousePosRememberer.h"

Point MousePosRememberer::GetLastMousePos() const {
  Assert(_isSet);
  return _lastMousePos;
}
