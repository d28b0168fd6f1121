// The program's entry point: the whole lifetime of the game, from the single-instance check to the closing log lines.
#pragma once

#include "platform/Win32Types.h"

// Runs the game once and returns 0; a failed check ends the process with code 1 instead. The
// arguments are the C run time's argument count and vector; only the first argument after the
// program's name is looked at (the screensaver switch). A second start on the data folder of a
// running game returns 0 at once, without touching the log or the stored variables.
int WinMain(HINSTANCE instance, int showCommand, int argc, const char* const* argv);
