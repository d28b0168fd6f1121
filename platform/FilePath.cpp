// Path mapping with a case-insensitive fallback per component, and opening files by engine path.
#include "platform/FilePath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace platform {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name without regard to case; empty when none does.
std::string FindEntry(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return std::string();
  }
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string MapPath(const std::string& enginePath) {
  std::string path = enginePath;
  for (char& c : path) {
    if (c == '\\') {
      c = '/';
    }
  }
  if (path.empty() || Exists(path)) {
    return path;
  }
  std::string resolved;
  std::size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) {
      end = path.size();
    }
    std::string component = path.substr(start, end - start);
    std::string candidate = resolved + component;
    if (!component.empty() && component != "." && component != ".." && !Exists(candidate)) {
      std::string folder = resolved.empty() ? std::string() : resolved;
      std::string match = FindEntry(folder, component);
      if (!match.empty()) {
        candidate = resolved + match;
      }
    }
    resolved = candidate;
    if (end < path.size()) {
      resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
}

FileHandle OpenFile(const std::string& enginePath, const char* mode) {
  return FileHandle(std::fopen(MapPath(enginePath).c_str(), mode));
}

}  // namespace platform
