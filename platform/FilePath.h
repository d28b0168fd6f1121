// Maps the engine's backslash paths onto the file system and opens files by them.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

// Turns every '\' into '/'. When that path does not exist, each component is looked up without
// regard to case, so that data written for a case-insensitive file system still resolves; a
// component that matches nothing is kept as written (so that files can still be created).
std::string MapPath(const std::string& enginePath);

// Closes an owned C file. The close's result is not seen: where a failed close matters, the owner
// releases the file and closes it itself.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open C file, closed when the handle goes; null when the open failed. C libraries take .get().
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file at the engine path (mapped as MapPath does) with fopen's mode. For writing only:
// every file the game reads is opened by OpenToRead.
FileHandle OpenFile(const std::string& enginePath, const char* mode);

// A file opened to be read, or why there is none.
struct FileToRead {
  FileHandle handle;  // null when the open failed
  int error = 0;      // errno of the failure: ENOENT nothing there, EISDIR a folder, EINVAL no regular file
  std::string cause;  // the failure in words: the system's text, or "Not a regular file"
};

// The one way the game opens a file to read it (links followed, the path mapped). The open never
// waits, so a pipe without a writer cannot hold the game, and what the open handle shows to be no
// regular file (a folder, a device, a pipe, a socket) is refused: nothing can change between the look
// and the open. The handle is never inherited by a started program. errno holds error on failure.
FileToRead OpenToRead(const std::string& enginePath);

// The whole content of the file, opened by OpenToRead. False, with the cause, when the file cannot be
// opened or read to its end.
bool ReadWholeFile(const std::string& enginePath, std::string& bytes, std::string& cause);

}  // namespace platform
