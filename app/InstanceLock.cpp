// The single-instance lock over flock.
#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

InstanceLock::InstanceLock(const std::string& path) : _file(-1), _heldElsewhere(false) {
  _file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (_file < 0) {
    return;
  }
  if (::flock(_file, LOCK_EX | LOCK_NB) != 0) {
    _heldElsewhere = errno == EWOULDBLOCK;
    ::close(_file);
    _file = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (_file >= 0) {
    ::close(_file);
  }
}

std::string InstanceLock::DefaultPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != NULL && runtime[0] == '/') {
    return std::string(runtime) + "/Quenbor.lock";
  }
  return "/tmp/Quenbor-" + std::to_string(::getuid()) + ".lock";
}
