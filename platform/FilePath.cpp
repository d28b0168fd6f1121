// Path mapping with a case-insensitive fallback per component, and opening files by engine path.
#include "platform/FilePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A failed open: errno and the cause in words.
FileToRead OpenFailure(int error, const std::string& cause) {
  FileToRead failure;
  failure.error = error;
  failure.cause = cause;
  errno = error;
  return failure;
}

// The failure of the call that just failed, with the descriptor closed.
FileToRead CloseOnFailure(int descriptor) {
  const int error = errno;
  ::close(descriptor);
  return OpenFailure(error, std::strerror(error));
}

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

FileToRead OpenToRead(const std::string& enginePath) {
  const int descriptor = ::open(MapPath(enginePath).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    return OpenFailure(error, std::strerror(error));
  }
  struct stat status;
  if (::fstat(descriptor, &status) != 0) {
    return CloseOnFailure(descriptor);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return S_ISDIR(status.st_mode) ? OpenFailure(EISDIR, std::strerror(EISDIR))
                                   : OpenFailure(EINVAL, "Not a regular file");
  }
  // A regular file: reads wait for the disk as usual from here on.
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return CloseOnFailure(descriptor);
  }
  FileToRead opened;
  opened.handle.reset(::fdopen(descriptor, "rb"));
  if (opened.handle == nullptr) {
    return CloseOnFailure(descriptor);
  }
  return opened;
}

bool ReadWholeFile(const std::string& enginePath, std::string& bytes, std::string& cause) {
  FileToRead file = OpenToRead(enginePath);
  if (file.handle == nullptr) {
    cause = file.cause;
    return false;
  }
  bytes.clear();
  char buffer[65536];
  for (std::size_t got = std::fread(buffer, 1, sizeof buffer, file.handle.get()); got > 0;
       got = std::fread(buffer, 1, sizeof buffer, file.handle.get())) {
    bytes.append(buffer, got);
  }
  if (std::ferror(file.handle.get()) != 0) {
    cause = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
