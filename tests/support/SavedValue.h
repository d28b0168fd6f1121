// Test helper: a value put into the active player's variables as a save read from a file puts it there.
#pragma once

#include <string>

#include "storage/PermanentStorage.h"

namespace testsupport {

// Past the rules that every store keeps (StoredValueRules): the tests of what a read does with a value that
// only a save edited by hand can hold put it in place with this.
template <class T>
void HoldAsSaved(const std::string& name, const T& value) {
  PermanentStorage::GetActivePlayerVariables().Set(name, value);
}
inline void HoldAsSaved(const std::string& name, const char* value) { HoldAsSaved(name, std::string(value)); }

}  // namespace testsupport
