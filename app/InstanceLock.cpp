// The single-instance lock over flock.
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char InstanceLock::FILE_NAME[] = "Quenbor.lock";

InstanceLock::InstanceLock(const std::string& path) : _file(-1), _heldElsewhere(false) {
  const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  _file = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
  if (_file < 0 && (errno == EACCES || errno == EROFS)) {
    // A folder that cannot be written: a lock file already there still serves.
    _file = ::open(path.c_str(), O_RDONLY | flags);
  }
  if (_file >= 0 && ::flock(_file, LOCK_EX | LOCK_NB) == 0) {
    return;
  }
  const int error = errno;
  _heldElsewhere = _file >= 0 && error == EWOULDBLOCK;
  if (!_heldElsewhere) {
    _cause = std::strerror(error);
  }
  if (_file >= 0) {
    ::close(_file);
    _file = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (_file >= 0) {
    ::close(_file);
  }
}
