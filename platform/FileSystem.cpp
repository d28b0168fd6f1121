// Non-replacing moves and durable writes on Linux.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FilePath.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace platform {
namespace {

int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef SYS_renameat2
  return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE));
#else
  errno = ENOSYS;
  return -1;
#endif
}

bool SyncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  bool synced = ::fsync(fd) == 0;
  int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return synced;
}

}  // namespace

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
  std::string source = MapPath(from);
  std::string target = MapPath(to);
  if (RenameNoReplace(source, target) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
    return false;
  }
  // The file system cannot rename without replacing: a hard link fails on an existing target.
  if (::link(source.c_str(), target.c_str()) != 0) {
    return false;
  }
  if (::unlink(source.c_str()) != 0) {
    int savedErrno = errno;
    ::unlink(target.c_str());
    errno = savedErrno;
    return false;
  }
  return true;
}

bool SyncFileAndFolder(const std::string& path) {
  std::string file = MapPath(path);
  std::size_t slash = file.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
  return SyncPath(file, O_RDONLY) && SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool FileExists(const std::string& path) {
  struct stat status;
  return ::stat(MapPath(path).c_str(), &status) == 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  return ::rename(MapPath(from).c_str(), MapPath(to).c_str()) == 0;
}

bool LinkOrCopyFile(const std::string& from, const std::string& to) {
  std::string source = MapPath(from);
  std::string target = MapPath(to);
  if (::link(source.c_str(), target.c_str()) == 0) {
    return true;
  }
  if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK) {
    return false;
  }
  return CopyFileA(from.c_str(), to.c_str(), TRUE) != FALSE && SyncFileAndFolder(to);
}

bool CanCreateFileIn(const std::string& folder, std::string& cause) {
  std::string probe = MapPath(folder) + "/.write-test-" + std::to_string(::getpid());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    cause = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace platform

BOOL MoveFileA(const char* existingFileName, const char* newFileName) {
  if (!platform::MoveFileNoReplace(existingFileName, newFileName)) {
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(const char* fileName) {
  if (::unlink(platform::MapPath(fileName).c_str()) != 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists) {
  int source = ::open(platform::MapPath(existingFileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return FALSE;
  }
  std::string target = platform::MapPath(newFileName);
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
  int destination = ::open(target.c_str(), flags, 0666);
  if (destination < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : platform::ErrorFromErrno(errno));
    ::close(source);
    return FALSE;
  }
  char buffer[65536];
  bool copied = true;
  for (;;) {
    ssize_t got = ::read(source, buffer, sizeof buffer);
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    for (ssize_t written = 0; copied && written < got;) {
      ssize_t put = ::write(destination, buffer + written, static_cast<std::size_t>(got - written));
      copied = put > 0;
      written += put > 0 ? put : 0;
    }
    if (!copied) {
      break;
    }
  }
  int savedErrno = errno;
  copied = ::close(destination) == 0 && copied;
  ::close(source);
  if (!copied) {
    ::unlink(target.c_str());
    SetLastError(platform::ErrorFromErrno(savedErrno));
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(const char* pathName, void* /*securityAttributes*/) {
  if (::mkdir(platform::MapPath(pathName).c_str(), 0777) != 0) {
    SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
