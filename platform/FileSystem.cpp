// Non-replacing moves and durable writes on Linux.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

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
