// Screensaver installation through the emulated "system.ini" in the data folder, with green trace lines.
#include "app/Screensaver.h"

#include <vector>

#include "core/AssertionFailed.h"
#include "core/CurrentDirectory.h"
#include "core/DataFolder.h"
#include "core/HtmlLog.h"
#include "platform/Win32Profile.h"

namespace {

// Finds the short path of the screensaver file and writes it to, or compares it with, the boot
// entry of "system.ini". Installing and asking both get the path from GetScreensaverPath, so the
// text written and the text compared are built the same way. The wrappers below set the system
// folder before they touch the profile or the system parameters. Each step is checked with Assert,
// and the catch scopes decide where a failure stops.
const char* const SCREENSAVER_FILE = "\\Quenbor Screensaver.scr";

void Trace(const std::string& text) { Core::log.WriteColor(text, "Green"); }

// The system calls under the names the failure texts use; the bare name "system.ini" is the data
// folder's file.
DWORD GetShortPathName(const char* longPath, char* shortPath, DWORD size) {
  return GetShortPathNameA(longPath, shortPath, size);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  // Set on each call, so the bare file name is resolved against the data folder's present value.
  platform::SetSystemFolder(Core::dataFolder.c_str());
  return WritePrivateProfileStringA(section, key, value, fileName);
}

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
  platform::SetSystemFolder(Core::dataFolder.c_str());
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}

BOOL SystemParametersInfo(UINT action, UINT parameter, void* value, UINT flags) {
  platform::SetSystemFolder(Core::dataFolder.c_str());
  return SystemParametersInfoA(action, parameter, value, flags);
}

}  // namespace

std::string GetScreensaverPath1() {
  Assert(__argc >= 1);
  Trace("GetScreensaverPath1: __argc >= 1");
  Assert(__argv[0] != NULL);
  Trace("GetScreensaverPath1: __argv[0] != NULL");
  std::string path = __argv[0];
  Trace("GetScreensaverPath1: path == " + path);
  Assert(path.size() > 0);
  Assert(path[0] != '"');
  // With "/games/q/run" the slash is at 8, which leaves "/games/q"; the constant brings its own
  // separator. A bare "run" has no slash and fails the next Assert, which sends GetScreensaverPath
  // to its second way.
  std::string::size_type slashPos = path.rfind('/');
  Assert(slashPos != std::string::npos);
  path = path.substr(0, slashPos) + SCREENSAVER_FILE;
  // The first call only asks for the size, terminator included; the second returns the length
  // without it. A short path of 20 characters gives 21, then 20.
  DWORD size = GetShortPathName(path.c_str(), nullptr, 0);
  Assert(size != 0);
  std::string shortPath(size, '\0');
  // The call inside Assert fills shortPath, so the expression must be evaluated in every build.
  Assert(GetShortPathName(path.c_str(), &shortPath[0], (DWORD)shortPath.size()) == size - 1);
  std::string answer = shortPath.substr(0, size - 1);
  Trace("GetScreensaverPath1: answer == " + answer);
  return answer;
}

std::string GetScreensaverPath2() {
  std::string path = startDirectory + SCREENSAVER_FILE;
  Trace("GetScreensaverPath2: path == " + path);
  DWORD size = GetShortPathName(path.c_str(), nullptr, 0);
  Assert(size != 0);
  std::string shortPath(size, '\0');
  Assert(GetShortPathName(path.c_str(), &shortPath[0], shortPath.size()) == shortPath.size() - 1);
  std::string answer = shortPath.substr(0, size - 1);
  Trace("GetScreensaverPath2: answer == " + answer);
  return answer;
}

std::string GetScreensaverPath() {
  try {
    AssertionCatchScope scope;
    return GetScreensaverPath1();
  } catch (const AssertionFailedException&) {
  }
  return GetScreensaverPath2();
}

void InstallScreensaver() {
  try {
    AssertionCatchScope outer;
    std::string screensaverPath = GetScreensaverPath();
    try {
      AssertionCatchScope inner;
      // A failed write skips the activation below, so the screensaver is not switched on for an
      // entry that was not stored.
      Assert(WritePrivateProfileString("boot", "SCRNSAVE.EXE", screensaverPath.c_str(), "system.ini") != 0);
      Assert(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, TRUE, NULL, SPIF_UPDATEINIFILE|SPIF_SENDWININICHANGE) != 0);
    } catch (const AssertionFailedException&) {
    }
  } catch (const AssertionFailedException&) {
  }
}

void UninstallScreensaver() {
  try {
    AssertionCatchScope scope;
    Assert(WritePrivateProfileString("boot", "SCRNSAVE.EXE", "", "system.ini") != 0);
    Assert(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, FALSE, NULL, SPIF_UPDATEINIFILE|SPIF_SENDWININICHANGE) != 0);
  } catch (const AssertionFailedException&) {
  }
}

bool IsScreensaverEnabled() {
  BOOL isActive = FALSE;
  Assert(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &isActive, 0) != 0);
  if (!isActive) {
    return false;
  }
  try {
    AssertionCatchScope scope;
    std::string path = GetScreensaverPath();
    // One character more than the path and its terminator need: an entry that starts with the path
    // but runs on is cut one character too long to compare equal.
    std::vector<char> buffer(path.size() + 2);
    GetPrivateProfileString("boot", "SCRNSAVE.EXE", "", &buffer[0], static_cast<DWORD>(buffer.size()), "system.ini");
    return path == std::string(&buffer[0]);
  } catch (const AssertionFailedException&) {
    return false;
  }
}
