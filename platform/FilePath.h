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

// Opens the file at the engine path (mapped as MapPath does) with fopen's mode.
FileHandle OpenFile(const std::string& enginePath, const char* mode);

}  // namespace platform
