// A frame the game holds while the test looks at the files it has written so far.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace gamerun {

// A pipe that a capture line keeps its frame in: the game waits in that frame, writing, until the test
// reads the pipe.
class HeldFrame {
 public:
  explicit HeldFrame(const std::string& path) {
    if (mkfifo(path.c_str(), 0600) == 0) {
      _reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    }
  }
  ~HeldFrame() {
    if (_reader >= 0) {
      close(_reader);
    }
  }
  HeldFrame(const HeldFrame&) = delete;
  HeldFrame& operator=(const HeldFrame&) = delete;

  bool IsOpen() const { return _reader >= 0; }

  // Waits until the game started as child has begun to write its frame; false when it ended first.
  bool WaitForWriter(pid_t child) const {
    pollfd readable = {_reader, POLLIN, 0};
    while (poll(&readable, 1, 100) == 0) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) != 0) {
        return false;
      }
    }
    return (readable.revents & POLLIN) != 0;
  }

  // Lets the game go on: the frame, read to its end.
  std::string Release() {
    std::string bytes;
    if (fcntl(_reader, F_SETFL, 0) != 0) {
      return bytes;
    }
    char buffer[65536];
    for (ssize_t got = read(_reader, buffer, sizeof buffer); got > 0; got = read(_reader, buffer, sizeof buffer)) {
      bytes.append(buffer, static_cast<size_t>(got));
    }
    close(_reader);
    _reader = -1;
    return bytes;
  }

 private:
  int _reader = -1;
};

}  // namespace gamerun
