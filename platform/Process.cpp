// Process-level services over POSIX.
#include "platform/Process.h"

#include <unistd.h>

#include <cstdio>

void ExitProcess(UINT exitCode) {
  std::fflush(stderr);
  _exit(static_cast<int>(exitCode));
}
