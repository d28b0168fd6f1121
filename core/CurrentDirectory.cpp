// CurrentDirectory: the working folder as text, and the one taken at load time.
#include "core/CurrentDirectory.h"

#include <vector>

#include "core/AssertionFailed.h"
#include "platform/FileSearch.h"

std::string CurrentDirectory() {
  DWORD size = GetCurrentDirectoryA(0, NULL);
  Assert(size > 0);
  std::vector<char> directory(size);
  size = GetCurrentDirectoryA(size, &directory[0]);
  Assert(size == directory.size() - 1);
  return std::string(directory.data(), size);
}

std::string startDirectory = CurrentDirectory();
