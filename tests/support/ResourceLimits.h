// Process limits that make the system refuse on purpose: a file that may not grow, no free file
// descriptor, file modes that bind root too.
#pragma once

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

namespace testsupport {

// From now on a write that would make any file larger than bytes fails with EFBIG, instead of ending
// the process with SIGXFSZ. Safe between fork and exec; the limit and the ignored signal are inherited.
inline bool LimitFileSize(rlim_t bytes) {
  rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) {
    return false;
  }
  limit.rlim_cur = bytes;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0 && signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
}

// The file size limit for the life of the object.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_before);
    _handler = signal(SIGXFSZ, SIG_IGN);
    LimitFileSize(bytes);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_before);
    signal(SIGXFSZ, _handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _before;
  void (*_handler)(int);
};

// Leaves the process no file descriptor: every later open fails with EMFILE. For a child process
// that ends with its test (a death test), since it is not undone.
inline void UseUpFileDescriptors() {
  const int lowest = dup(0);
  if (lowest >= 0) {
    close(lowest);
  }
  rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = lowest >= 0 ? static_cast<rlim_t>(lowest) : 0;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Gives up every capability, so that file modes bind the process even when it runs as root (a folder
// without write permission cannot be changed). For a child process that ends with its test, since it
// is not undone.
inline bool DropAllCapabilities() {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace testsupport
