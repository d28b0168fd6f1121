// The single-instance lock over flock.
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

const char InstanceLock::FILE_NAME[] = "Quenbor.lock";

namespace {

// The cause told for a lock file that cannot be opened: a link where the lock file should be is
// named as such (it is left for the player to remove: two starts that each replaced it would each
// hold a lock of their own); any other failure is the system's reason.
std::string LockFailureCause(const std::string& path, int error) {
  struct stat status;
  if (error == ELOOP && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name + " is a symbolic link, not the game's lock file; remove it";
  }
  return std::strerror(error);
}

}  // namespace

InstanceLock::InstanceLock(const std::string& path) : _file(-1), _heldElsewhere(false) {
  const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  _file = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
  // The first open's failure is the one told: a second try can only fail for a lesser reason.
  int error = errno;
  if (_file < 0 && (error == EACCES || error == EROFS)) {
    // A folder that cannot be written: a lock file already there still serves.
    _file = ::open(path.c_str(), O_RDONLY | flags);
  }
  if (_file >= 0) {
    if (::flock(_file, LOCK_EX | LOCK_NB) == 0) {
      return;
    }
    error = errno;
  }
  _heldElsewhere = _file >= 0 && error == EWOULDBLOCK;
  if (!_heldElsewhere) {
    _cause = _file >= 0 ? std::strerror(error) : LockFailureCause(path, error);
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
