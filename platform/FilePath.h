// Maps the engine's backslash paths onto the file system.
#pragma once

#include <string>

namespace platform {

// Turns every '\' into '/'. When that path does not exist, each component is looked up without
// regard to case, so that data written for a case-insensitive file system still resolves; a
// component that matches nothing is kept as written (so that files can still be created).
std::string MapPath(const std::string& enginePath);

}  // namespace platform
