// The benchmark program's own temporary folder: made on the first call, removed with everything in it
// when the program ends.
#pragma once

#include <string>

namespace bench {

// The folder's path, ending in a separator.
const std::string& ScratchFolder();

}  // namespace bench
