// The temporary folder a test program writes into: the data folder and the current directory of every test.
#pragma once

#include <string>

namespace testsupport {

// The run's folder, ending in '/'. A fixture that points the data folder elsewhere points it back here when it ends.
const std::string& RunFolder();

}  // namespace testsupport
