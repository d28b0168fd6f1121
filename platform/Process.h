// Process-level services: immediate exit.
#pragma once

#include "platform/Win32Types.h"

// Ends the process at once: no destructor, no atexit handler, no stream flush beyond stderr.
[[noreturn]] void ExitProcess(UINT exitCode);
