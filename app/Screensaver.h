// The screensaver entry: installing the game's screensaver file, removing it, and asking whether it is the active one.
#pragma once

#include <string>

// Scripts call the first three; all three are quiet: a failure is logged and the operation gives up.
// The entry is "SCRNSAVE.EXE" of the section "boot" of "system.ini", which lies in the data folder.
void InstallScreensaver();
// Empties the entry, whatever it named, and switches the screensaver off.
void UninstallScreensaver();
// Whether the screensaver is on and the entry names this game's screensaver file exactly. Whether it
// is on is asked outside any catch scope: that failure is the caller's.
bool IsScreensaverEnabled();

// The short path of "Quenbor Screensaver.scr" beside the program, else in the start-up folder;
// a failure of the second way goes to the caller's catch scope.
std::string GetScreensaverPath();
// Beside the program file named by the first argument (whose folder ends at its last '/').
std::string GetScreensaverPath1();
// In the folder that was current when the program was loaded.
std::string GetScreensaverPath2();
