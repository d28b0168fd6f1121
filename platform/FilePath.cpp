// Path mapping with a case-insensitive fallback per component, and opening files by engine path.
#include "platform/FilePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

OpenedFile OpenFailure(int error, const std::string& cause) {
  OpenedFile failure;
  failure.error = error;
  failure.cause = cause;
  errno = error;
  return failure;
}

namespace {

// errno of the first failure of a piece of work and of the close after it: error (the work's, 0 when
// it went well), else the close's when closed (the close's result) tells of a failure; left in errno.
int FirstError(int error, int closed) {
  if (error == 0 && closed != 0) {
    error = errno;
  }
  if (error != 0) {
    errno = error;
  }
  return error;
}

}  // namespace

int CloseKeepingFirstError(FileHandle file, int error) { return FirstError(error, std::fclose(file.release())); }

int CloseKeepingFirstError(int descriptor, int error) { return FirstError(error, ::close(descriptor)); }

namespace {

// The failure of the call that just failed, with the descriptor closed.
OpenedFile CloseOnFailure(int descriptor) {
  const int error = CloseKeepingFirstError(descriptor, errno);
  return OpenFailure(error, std::strerror(error));
}

// The failure of an open that found no regular file at the name: a folder is told as such, anything
// else (a device, a pipe, a socket) as no regular file.
OpenedFile NoRegularFile(const struct stat& status) {
  return S_ISDIR(status.st_mode) ? OpenFailure(EISDIR, std::strerror(EISDIR))
                                 : OpenFailure(EINVAL, "Not a regular file");
}

// The stream of a descriptor opened without waiting, whose reads and writes wait as usual from here on.
OpenedFile WaitingStreamOf(int descriptor, const char* mode) {
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return CloseOnFailure(descriptor);
  }
  return StreamOf(descriptor, mode);
}

// Tries of OpenToWrite before it gives up on a name that something else keeps taking.
constexpr int WRITE_OPEN_ATTEMPTS = 8;

// The access flags of fopen's writing mode ('w' or 'a', then 'b' and '+' in any order, and after 'w'
// an 'x', which gives O_EXCL); -1 for any other mode.
int WriteAccess(const char* mode) {
  if (mode == nullptr || (mode[0] != 'w' && mode[0] != 'a')) {
    return -1;
  }
  int access = mode[0] == 'a' ? O_WRONLY | O_APPEND : O_WRONLY;
  for (const char* c = mode + 1; *c != '\0'; ++c) {
    if (*c == '+') {
      access = (access & ~O_WRONLY) | O_RDWR;
    } else if (*c == 'x' && mode[0] == 'w') {
      access |= O_EXCL;
    } else if (*c != 'b') {
      return -1;
    }
  }
  return access;
}

// Whether the status is of a regular file that has a name elsewhere too: written under this name, it
// would change that other file, so it is put aside as a link is.
bool IsHardLink(const struct stat& status) { return S_ISREG(status.st_mode) && status.st_nlink > 1; }

// What a kind of thing that is put aside for a fresh file is called; null for any other kind.
const char* ReplaceableKind(const struct stat& status) {
  if (S_ISLNK(status.st_mode)) {
    return "A symbolic link";
  }
  if (S_ISFIFO(status.st_mode)) {
    return "A pipe";
  }
  if (IsHardLink(status)) {
    return "A hard link";
  }
  return S_ISSOCK(status.st_mode) ? "A socket" : nullptr;
}

// Removes the link, pipe or socket that stands at path, or the name when opened is given and it
// names that very file with another name beside it (only the very one opened describes): 0 when it
// is gone, or was gone already; else errno, with the cause in words.
int RemoveStanding(const std::string& path, const struct stat* opened, std::string& cause) {
  struct stat standing;
  if (::lstat(path.c_str(), &standing) != 0) {
    const int error = errno;
    cause = std::strerror(error);
    return error == ENOENT ? 0 : error;
  }
  const bool replaced = opened != nullptr && (standing.st_dev != opened->st_dev || standing.st_ino != opened->st_ino);
  if (replaced || (S_ISREG(standing.st_mode) && (opened == nullptr || !IsHardLink(standing)))) {
    return 0;  // put there meanwhile, or alone by now: the next open looks at it
  }
  const char* kind = ReplaceableKind(standing);
  if (kind == nullptr) {
    const OpenedFile refused = NoRegularFile(standing);
    cause = refused.cause;
    return refused.error;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    cause = std::string(kind) + " stands at the name and cannot be removed (" + std::strerror(error) + ")";
    return error;
  }
  return 0;
}

// The regular file open at descriptor, to be written from here on with waits as usual; emptied for 'w'.
OpenedFile RegularFileToWrite(int descriptor, const char* mode) {
  if (mode[0] == 'w' && ::ftruncate(descriptor, 0) != 0) {
    return CloseOnFailure(descriptor);
  }
  return WaitingStreamOf(descriptor, mode);
}

// Whether a named pipe, and not a link to one, stands at the path.
bool IsPipe(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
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

OpenedFile OpenToRead(const std::string& enginePath) {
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
    return NoRegularFile(status);
  }
  return WaitingStreamOf(descriptor, "rb");
}

OpenedFile OpenToWrite(const std::string& enginePath, const char* mode, AtTheName atTheName) {
  const int access = WriteAccess(mode);
  if (access < 0) {
    return OpenFailure(EINVAL, std::string("Not a mode that writes: ") + (mode != nullptr ? mode : ""));
  }
  const std::string path = MapPath(enginePath);
  const int flags = access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int create = O_CREAT;
  for (int attempt = 0; attempt < WRITE_OPEN_ATTEMPTS; ++attempt) {
    const int descriptor = ::open(path.c_str(), flags | create, 0666);
    if (descriptor < 0) {
      const int error = errno;
      if (error == EEXIST && (access & O_EXCL) == 0) {
        create = O_CREAT;  // made by another process after the removal: opened as found, looked at again
        continue;
      }
      if (error != ELOOP && error != ENXIO) {
        return OpenFailure(error, std::strerror(error));
      }
      if (error == ENXIO && atTheName == AtTheName::ALLOW_A_PIPE && IsPipe(path)) {
        return OpenFailure(ENXIO, "A pipe stands at the name and nothing reads it");
      }
      // ELOOP: a link at the name; ENXIO: a pipe without a reader, or a socket.
      std::string cause;
      const int removed = RemoveStanding(path, nullptr, cause);
      if (removed != 0) {
        return OpenFailure(removed, cause);
      }
      create = O_CREAT | O_EXCL;
      continue;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
      return CloseOnFailure(descriptor);
    }
    if (S_ISREG(status.st_mode) && !IsHardLink(status)) {
      return RegularFileToWrite(descriptor, mode);
    }
    if (S_ISFIFO(status.st_mode) && atTheName == AtTheName::ALLOW_A_PIPE) {
      return WaitingStreamOf(descriptor, mode);  // its writes wait for the reader from here on
    }
    ::close(descriptor);
    if (ReplaceableKind(status) == nullptr) {
      return NoRegularFile(status);
    }
    // A pipe that a reader holds open, or a file with a second name: it goes as a link does.
    std::string cause;
    const int removed = RemoveStanding(path, &status, cause);
    if (removed != 0) {
      return OpenFailure(removed, cause);
    }
    create = O_CREAT | O_EXCL;
  }
  return OpenFailure(EAGAIN, "Something else is put under the name again and again");
}

OpenedFile StreamOf(int descriptor, const char* mode) {
  OpenedFile opened;
  opened.handle.reset(::fdopen(descriptor, mode));
  return opened.handle != nullptr ? std::move(opened) : CloseOnFailure(descriptor);
}

bool ReadWholeFile(const std::string& enginePath, std::string& bytes, std::string& cause) {
  OpenedFile file = OpenToRead(enginePath);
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

bool WriteWholeFile(const std::string& enginePath, const std::string& bytes, std::string& cause) {
  OpenedFile file = OpenToWrite(enginePath, "wb");
  if (file.handle == nullptr) {
    cause = file.cause;
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.handle.get()) == bytes.size();
  const int error = CloseKeepingFirstError(std::move(file.handle), written ? 0 : errno);
  if (error != 0) {
    cause = std::strerror(error);
  }
  return error == 0;
}

}  // namespace platform
