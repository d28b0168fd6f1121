// Non-replacing moves and durable writes on Linux.
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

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

// Opened without waiting: what stands at the path is put on the disk, never read.
bool SyncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  // What fsync put on the disk stays there: a close that fails after it loses nothing.
  CloseKeepingFirstError(fd, synced ? 0 : errno);
  return synced;
}

// Where a copy between two open files stopped; errno holds the reason.
enum class CopyStop { NONE, READING, WRITING };

CopyStop CopyContent(int source, int destination) {
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(source, buffer, sizeof buffer);
    if (got == 0) {
      return CopyStop::NONE;
    }
    if (got < 0) {
      return CopyStop::READING;
    }
    for (ssize_t written = 0; written < got;) {
      ssize_t put = ::write(destination, buffer + written, static_cast<std::size_t>(got - written));
      if (put <= 0) {
        return CopyStop::WRITING;
      }
      written += put;
    }
  }
}

// Creates a file of that exact name for writing: fails when anything stands there, a link included.
int CreateExclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Removes what stands under a temporary's name: a file, a link (not what it leads to), an empty folder.
bool RemoveLeftover(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || ((errno == EISDIR || errno == EPERM) && ::rmdir(path.c_str()) == 0);
}

// The mapped folder that holds the mapped file.
std::string FolderOf(const std::string& file) {
  std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? std::string(".") : file.substr(0, slash == 0 ? 1 : slash);
}

// Writes the copy of an open source to a new temporary for target and puts it on the disk; the
// temporary's name in temporary.
SeedResult WriteSeedCopy(int source, const std::string& target, std::string& temporary) {
  TemporaryFile made = CreateTemporaryFor(target);
  temporary = made.name;
  if (made.file.handle == nullptr) {
    return SeedResult::TARGET_FAILED;
  }
  // Written by descriptor, past the stream's buffer: the close below only closes.
  const int destination = fileno(made.file.handle.get());
  const CopyStop stop = CopyContent(source, destination);
  const bool synced = stop == CopyStop::NONE && ::fsync(destination) == 0;
  const int reason = CloseKeepingFirstError(std::move(made.file.handle), synced ? 0 : errno);
  if (reason != 0) {
    ::unlink(temporary.c_str());
    errno = reason;
    return stop == CopyStop::READING ? SeedResult::SOURCE_FAILED : SeedResult::TARGET_FAILED;
  }
  return SeedResult::SEEDED;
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
  return SyncPath(file, O_RDONLY) && SyncPath(FolderOf(file), O_RDONLY | O_DIRECTORY);
}

bool FileExists(const std::string& path) {
  struct stat status;
  return ::stat(MapPath(path).c_str(), &status) == 0;
}

bool IsMissing(const std::string& path) {
  struct stat status;
  return ::stat(MapPath(path).c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsEmptyFile(const std::string& path) {
  struct stat status;
  return ::stat(MapPath(path).c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0;
}

SeedResult SeedFile(const std::string& from, const std::string& to, bool replaceEmpty, std::string& cause) {
  OpenedFile source = OpenToRead(from);
  if (source.handle == nullptr) {
    cause = source.cause;
    errno = source.error;
    return source.error == ENOENT ? SeedResult::SOURCE_MISSING : SeedResult::SOURCE_FAILED;
  }
  std::string temporary;
  SeedResult written = WriteSeedCopy(fileno(source.handle.get()), to, temporary);
  if (written != SeedResult::SEEDED) {
    cause = std::strerror(errno);
    return written;
  }
  // Only an empty file may be replaced: it holds nothing that the copy could lose.
  const std::string target = MapPath(to);
  bool moved = replaceEmpty && IsEmptyFile(to) ? ::rename(temporary.c_str(), target.c_str()) == 0
                                               : MoveFileNoReplace(temporary, target);
  if (!moved) {
    int reason = errno;
    ::unlink(temporary.c_str());
    errno = reason;
    cause = std::strerror(reason);
    return reason == EEXIST ? SeedResult::TARGET_EXISTS : SeedResult::TARGET_FAILED;
  }
  // A lost name is no harm: the next start finds no file and copies again.
  SyncPath(FolderOf(target), O_RDONLY | O_DIRECTORY);
  return SeedResult::SEEDED;
}

TemporaryFile CreateTemporaryFor(const std::string& target) {
  const std::string base = MapPath(target) + ".new";
  TemporaryFile made;
  for (int fresh = 0; fresh <= 9; ++fresh) {
    made.name = fresh == 0 ? base : base + std::to_string(fresh);
    int descriptor = CreateExclusive(made.name);
    if (descriptor < 0 && errno == EEXIST) {
      if (!RemoveLeftover(made.name)) {
        continue;  // a folder with entries, or something else that stays: the next name
      }
      descriptor = CreateExclusive(made.name);
    }
    if (descriptor >= 0) {
      made.file = StreamOf(descriptor, "wb");
      if (made.file.handle == nullptr) {
        ::unlink(made.name.c_str());  // made, but with no stream to write it: nothing is left behind
        errno = made.file.error;
      }
      return made;
    }
    if (errno != EEXIST) {
      made.file = OpenFailure(errno, std::strerror(errno));
      return made;
    }
  }
  made.file = OpenFailure(EEXIST, std::strerror(EEXIST));
  return made;
}

void CreateFolders(const std::string& path) {
  for (std::size_t separator = path.find_first_of("/\\"); separator != std::string::npos;
       separator = path.find_first_of("/\\", separator + 1)) {
    if (separator > 0) {
      CreateDirectoryA(path.substr(0, separator).c_str(), NULL);
    }
  }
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
  platform::OpenedFile opened = platform::OpenToRead(existingFileName);
  if (opened.handle == nullptr) {
    SetLastError(platform::ErrorFromErrno(opened.error));
    return FALSE;
  }
  // A target that must be new is made exclusively: nothing that stands at the name is touched.
  platform::OpenedFile destination = platform::OpenToWrite(newFileName, failIfExists != FALSE ? "wbx" : "wb");
  if (destination.handle == nullptr) {
    SetLastError(destination.error == EEXIST ? ERROR_FILE_EXISTS : platform::ErrorFromErrno(destination.error));
    return FALSE;
  }
  // Written by descriptor, past the stream's buffer: the close below only closes.
  const bool copied = platform::CopyContent(fileno(opened.handle.get()), fileno(destination.handle.get())) ==
                      platform::CopyStop::NONE;
  const int reason = platform::CloseKeepingFirstError(std::move(destination.handle), copied ? 0 : errno);
  if (reason != 0) {
    ::unlink(platform::MapPath(newFileName).c_str());
    SetLastError(platform::ErrorFromErrno(reason));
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
