// INI files read and written whole, the screensaver switch kept in the emulated "system.ini", short paths.
#include "platform/Win32Profile.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FilePath.h"
#include "platform/LastError.h"

// Emulates the Win32 calls for INI files, the screensaver switch and short path names on top of
// ordinary files. Each INI access resolves the file name, loads all lines and searches them for
// the section and then the key; a write changes or adds one line and saves the whole text again.
// Nothing is cached between calls, so a later read sees what an earlier write saved. The
// screensaver switch is an INI entry that goes through the same two functions.
int __argc = 0;
char** __argv = nullptr;

namespace {

// Put in front of bare file names as it stands, so it must bring its own trailing separator.
std::string systemFolder;

std::string ResolveIniFile(const char* fileName) {
  std::string name = fileName;
  // Either kind of slash marks a name that already has a folder. The name must not be null, which
  // both callers check first.
  if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos) {
    name = systemFolder + name;
  }
  return platform::MapPath(name);
}

// The file's lines; none when it cannot be read, which the profile functions take as a missing file.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string text, cause;
  platform::ReadWholeFile(path, text, cause);
  std::istringstream file(text);
  std::string line;
  while (std::getline(file, line)) {
    // Strips the carriage return of a CRLF ending, as the writer adds its own to each line.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
  }
  return lines;
}

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  size_t end = text.find_last_not_of(" \t");
  // Text of blanks alone has no first character to keep and gives an empty string.
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

bool IsSectionLine(const std::string& line, std::string& name) {
  std::string trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') {
    return false;
  }
  // Blanks inside the brackets stay part of the name. On a false return the name is left as it
  // was.
  name = trimmed.substr(1, trimmed.size() - 2);
  return true;
}

bool IsKeyLine(const std::string& line, const std::string& key, std::string& value) {
  // Splits at the first equals sign, so "a=b=c" has the key "a" and the value "b=c".
  size_t equals = line.find('=');
  if (equals == std::string::npos || !SameName(Trim(line.substr(0, equals)), key)) {
    return false;
  }
  value = Trim(line.substr(equals + 1));
  return true;
}

bool FindValue(const std::vector<std::string>& lines, const std::string& section, const std::string& key,
               std::string& value) {
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string name;
    if (IsSectionLine(line, name)) {
      // Each header switches the state anew, so a section that appears twice is searched in both
      // places; the first matching key wins.
      inSection = SameName(name, section);
    } else if (inSection && IsKeyLine(line, key, value)) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace platform {
void SetSystemFolder(const char* folder) { systemFolder = folder != nullptr ? folder : ""; }
}  // namespace platform

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName) {
  if (buffer == nullptr || size == 0) {
    return 0;
  }
  std::string value;
  if (section == nullptr || key == nullptr || fileName == nullptr ||
      !FindValue(ReadLines(ResolveIniFile(fileName)), section, key, value)) {
    value = defaultValue != nullptr ? defaultValue : "";
  }
  // Leaves room for the terminator: with a size of 4, "12345" is stored as "123" and 3 is
  // returned.
  size_t copied = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(buffer, value.data(), copied);
  buffer[copied] = '\0';
  return static_cast<DWORD>(copied);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
  if (section == nullptr || key == nullptr || value == nullptr || fileName == nullptr) {
    return FALSE;
  }
  std::string path = ResolveIniFile(fileName);
  std::vector<std::string> lines = ReadLines(path);
  std::string entry = std::string(key) + "=" + value;
  bool inSection = false, written = false;
  // The end of the file serves as the section's end when no other header follows it.
  size_t sectionEnd = lines.size();
  for (size_t i = 0; i < lines.size() && !written; ++i) {
    std::string name, old;
    if (IsSectionLine(lines[i], name)) {
      if (inSection) {
        sectionEnd = i;
        break;
      }
      inSection = SameName(name, section);
    } else if (inSection && IsKeyLine(lines[i], key, old)) {
      lines[i] = entry;
      written = true;
    }
  }
  if (!written) {
    if (inSection) {
      // A new key goes directly before the next header, so it stays inside its own section.
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
    } else {
      lines.push_back(std::string("[") + section + "]");
      lines.push_back(entry);
    }
  }
  std::ostringstream text;
  for (const std::string& line : lines) {
    text << line << "\r\n";
  }
  std::string cause;
  if (!platform::WriteWholeFile(path, text.str(), cause)) {
    // Relies on errno from the failed write, so no other call may come between the two.
    SetLastError(platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT parameter, void* value, UINT) {
  if (action == SPI_SETSCREENSAVEACTIVE) {
    return WritePrivateProfileStringA("Desktop", "ScreenSaveActive", parameter != 0 ? "1" : "0", "system.ini");
  }
  if (action == SPI_GETSCREENSAVEACTIVE && value != nullptr) {
    char text[8];
    // A missing entry reads as "0", and anything but exactly "1" counts as off.
    GetPrivateProfileStringA("Desktop", "ScreenSaveActive", "0", text, sizeof text, "system.ini");
    *static_cast<BOOL*>(value) = std::strcmp(text, "1") == 0 ? TRUE : FALSE;
    return TRUE;
  }
  return FALSE;
}

DWORD GetShortPathNameA(const char* longPath, char* shortPath, DWORD size) {
  struct stat status;
  // The mapped path is used only for the existence check; the caller gets its own spelling back.
  if (longPath == nullptr || ::stat(platform::MapPath(longPath).c_str(), &status) != 0) {
    return 0;
  }
  size_t length = std::strlen(longPath);
  // For an 8-character path, a buffer of 9 is filled and 8 returned; a smaller or null one is left
  // alone and 9 returned.
  if (shortPath == nullptr || size < length + 1) {
    return static_cast<DWORD>(length + 1);
  }
  std::memcpy(shortPath, longPath, length + 1);
  return static_cast<DWORD>(length);
}
