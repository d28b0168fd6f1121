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

// A file opened to be read or written, or why there is none.
struct OpenedFile {
  FileHandle handle;  // null when the open failed
  int error = 0;      // errno of the failure: ENOENT nothing there, EISDIR a folder, EINVAL no regular file
                      // or a mode that does not write, EEXIST something there for a mode with 'x'
  std::string cause;  // the failure in words: the system's text, or what stands at the name and why
};

// A failed open with its errno and its cause in words; errno is set to error.
OpenedFile OpenFailure(int error, const std::string& cause);

// Closes an open file at the end of the work on it; the close writes what is still buffered, so on a
// full disk it is there that the writing fails. error is the errno of the work's failure, 0 when it
// went well. Returns errno of the first failure, the work's before the close's, which errno then
// holds too; 0 when neither failed.
int CloseKeepingFirstError(FileHandle file, int error);
// The same for an open descriptor.
int CloseKeepingFirstError(int descriptor, int error);

// The one way the game opens a file to read it (links followed, the path mapped). The open never
// waits, so a pipe without a writer cannot hold the game, and what the open handle shows to be no
// regular file (a folder, a device, a pipe, a socket) is refused: nothing can change between the look
// and the open. The handle is never inherited by a started program. errno holds error on failure.
OpenedFile OpenToRead(const std::string& enginePath);

// What OpenToWrite makes of a named pipe that stands at the name.
enum class AtTheName {
  REPLACE_ANYTHING_ELSE,  // put aside for a fresh file, as a link is
  ALLOW_A_PIPE,           // written into when something reads it, which a test that set it there does
};

// The one way the game creates or writes a file (the path mapped), with fopen's modes that write:
// "w" empties the file, "a" appends to it, each with 'b' and '+' as fopen takes them. A symbolic
// link at the name is never followed, the open never waits, and only a regular file of that one name
// is written: a link (whatever it leads to, or nothing), a pipe, a socket or a file that has a second
// name elsewhere standing at the name is removed (the name itself, never its target or the other
// name) and the file is made afresh, exclusively; a file another process
// makes there meanwhile is opened as found, and looked at again. A folder, a device or anything that
// cannot be removed is a failure with its cause. With ALLOW_A_PIPE a pipe at the name is kept and
// written into, the writes waiting for its reader as a pipe's do; a pipe that nothing reads is a
// failure (ENXIO), since the open never waits. With fopen's 'x' after "w" the file is only ever made:
// whatever stands at the name, a link to nothing among them, is left as it is and the open fails
// with EEXIST. Never inherited by a started program; errno holds error on failure.
OpenedFile OpenToWrite(const std::string& enginePath, const char* mode,
                       AtTheName atTheName = AtTheName::REPLACE_ANYTHING_ELSE);

// The stream of an open descriptor, in fopen's mode, owning it from now on; when no stream can be
// made the descriptor is closed and the failure kept with its cause. errno holds error on failure.
OpenedFile StreamOf(int descriptor, const char* mode);

// The whole content of the file, opened by OpenToRead. False, with the cause, when the file cannot be
// opened or read to its end.
bool ReadWholeFile(const std::string& enginePath, std::string& bytes, std::string& cause);

// Makes the file hold exactly these bytes, opened by OpenToWrite ("wb"). False, with the cause in
// words and errno, when the file cannot be opened, written or closed.
bool WriteWholeFile(const std::string& enginePath, const std::string& bytes, std::string& cause);

}  // namespace platform
