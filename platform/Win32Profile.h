// Win32-shaped INI files, the screensaver switch, short paths and the argument vector.
#pragma once

#include "platform/Win32Types.h"

constexpr UINT SPI_GETSCREENSAVEACTIVE = 16;
constexpr UINT SPI_SETSCREENSAVEACTIVE = 17;
constexpr UINT SPIF_UPDATEINIFILE = 0x01;
constexpr UINT SPIF_SENDWININICHANGE = 0x02;

// Reads a value of an INI file into the buffer (cut to size - 1 characters and terminated); the
// default when the file, the section or the key is missing. Returns the characters copied.
// A file name without a folder lies in the system folder.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName);
// Sets a value, adding the section and the key as needed; false when the file cannot be written, with
// the last error saying why.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

// Only the screensaver switch: kept as "ScreenSaveActive" in the section "Desktop" of the system
// folder's "system.ini" (off until set). The flags are accepted and have no further effect.
BOOL SystemParametersInfoA(UINT action, UINT parameter, void* value, UINT flags);

// Every path is its own short form: a file that exists gives the path back (the length without the
// terminator when it fits, else the size it needs with the terminator); a missing one gives 0.
DWORD GetShortPathNameA(const char* longPath, char* shortPath, DWORD size);

// The program's argument vector, as main received it (0 and null until main sets them).
extern int __argc;
extern char** __argv;

namespace platform {

// The folder that stands for the system's own (ends in a separator, or is empty for the current directory).
void SetSystemFolder(const char* folder);

}  // namespace platform
