// The start-up settings file and the screensaver switch.
#include "app/StartupSettings.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/AssertionFailed.h"
#include "core/Bool.h"
#include "core/FileWrapper.h"
#include "core/ReadingContext.h"
#include "core/String.h"
#include "platform/FilePath.h"
#include "platform/FileSearch.h"

namespace {

const char IDENTIFIER_CHARACTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_0123456789";
const char SETTINGS_FILE[] = "settings.ini";

// Reads the next line, which must be "name = value" with the expected name, and hands its value to
// use; a failure of either names the file and the line, and what the line should have been.
template <class Use>
void ReadSetting(std::FILE* f, int& lineNumber, const char* expected, const char* valueForm, Use use) {
  ++lineNumber;
  ReadingContext context(SETTINGS_FILE, lineNumber);
  std::string str = String::ReadLine(f), name, value;
  if (!utils::ReadNvp(str, name, value) || name != expected) {
    ReportError(std::string("Expected the setting \"") + expected + " = " + valueForm + "\" on this line, found " +
                (str.empty() ? std::string("an empty line") : "\"" + str + "\""));
    return;
  }
  use(value);
}

// Makes the folder of the setting "path" the current directory; one that cannot be entered names itself
// and the cause.
void EnterPath(const std::string& path) {
  if (SetCurrentDirectoryA(path.c_str()) == FALSE) {
    ReportError("The folder \"" + path + "\" of the setting \"path\" cannot be entered: " + std::strerror(errno));
  }
}

}  // namespace

bool utils::ReadNvp(const std::string& str, std::string& name, std::string& value) {
  std::size_t nameStart = str.find_first_of(IDENTIFIER_CHARACTERS);
  if (nameStart == std::string::npos) {
    return false;
  }
  std::size_t nameEnd = str.find_first_not_of(IDENTIFIER_CHARACTERS, nameStart);
  if (nameEnd == std::string::npos) {
    return false;
  }
  std::size_t equals = str.find('=', nameEnd);
  if (equals == std::string::npos) {
    return false;
  }
  std::size_t valueStart = str.find_first_not_of(" =", equals + 1);
  if (valueStart == std::string::npos) {
    return false;
  }
  name = str.substr(nameStart, nameEnd - nameStart);
  value = str.substr(valueStart);
  return !value.empty();
}

StartupSettings ReadStartupSettings() {
  StartupSettings settings;
  platform::OpenedFile opened = platform::OpenToRead(SETTINGS_FILE);
  if (opened.error == ENOENT) {
    return settings;
  }
  if (opened.handle == nullptr) {
    ReportError(OpenFailureText(SETTINGS_FILE, "r", opened.cause));
    return settings;
  }
  platform::FileHandle file = std::move(opened.handle);
  int lineNumber = 0;
  const char* const flag = "true or false";
  ReadSetting(file.get(), lineNumber, "path", "<folder>", EnterPath);
  ReadSetting(file.get(), lineNumber, "useAppData", flag,
              [&settings](const std::string& value) { settings.useAppData = Bool::Parse(value); });
  ReadSetting(file.get(), lineNumber, "recreateLog", flag,
              [&settings](const std::string& value) { settings.recreateLog = Bool::Parse(value); });
  ReadSetting(file.get(), lineNumber, "dev", flag,
              [&settings](const std::string& value) { settings.dev = Bool::Parse(value); });
  // Any further lines are never read.
  std::FILE* f = file.release();
  Assert(fclose(f) == 0);
  return settings;
}

bool IsScreensaverSwitch(int argc, const char* const* argv) {
  return argc >= 2 && (std::strcmp(argv[1], "-screensaver") == 0 || std::strcmp(argv[1], "/screensaver") == 0);
}
