// The start-up settings: "settings.ini" beside the program and the screensaver switch of the command line.
#pragma once

#include <string>

namespace utils {

// Splits one "name = value" line. The name is the first run of identifier characters (letters,
// digits, '_'); whatever lies between it and the first following '=' is ignored; the value begins
// at the first character after that '=' that is neither a blank nor '=' and runs to the end of the
// line, trailing blanks included. False when the line has no such name, '=' or value.
bool ReadNvp(const std::string& str, std::string& name, std::string& value);

}  // namespace utils

// What "settings.ini" decides; the defaults stand when the file is missing.
struct StartupSettings {
  bool useAppData = true;   // keep the data files in the per-user folder
  bool recreateLog = true;  // empty the log at start
  bool dev = false;         // developer mode
};

// Reads "settings.ini" from the current directory: exactly the lines "path", "useAppData",
// "recreateLog" and "dev", in that order; "path" becomes the current directory. A line out of
// form or of another name, a folder that cannot be entered or a flag other than "true" or "false"
// is a data error that names the line and what is wrong. A
// missing file keeps the defaults; one that is there but cannot be opened (a folder, a pipe, no
// permission) ends the start with a report naming it and the cause.
StartupSettings ReadStartupSettings();

// True when the first argument after the program's name is exactly "-screensaver" or "/screensaver".
bool IsScreensaverSwitch(int argc, const char* const* argv);
