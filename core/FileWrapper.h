// FileWrapper: one open C file owned by a pooled object; every failed operation is a report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Object.h"

// The report's text for a file that cannot be opened: the file, the mode, and the cause on a line of its own.
std::string OpenFailureText(const std::string& fileName, const std::string& mode, const std::string& cause);

// The bytes with every line feed stored as CR LF, as a file written in text mode holds them.
std::string TextModeLineEnds(const char* data, std::size_t size);

// The report's text for a save whose temporary names (target + ".new" to ".new9") are all taken.
std::string TemporaryNamesTakenText(const std::string& target);

class FileWrapper : public virtual Interface {
 public:
  // What the temporary file is made for (the constructor below).
  struct TemporaryFor {
    std::string target;
  };

  // Opens the file (the path is mapped onto the file system). Failure is the "Error" report that
  // names the file and the mode, and on its next line the cause. A reading mode opens through
  // platform::OpenToRead, so something that is no regular file (a folder, a device, a pipe) fails
  // the same way and a pipe never holds the caller; a writing mode ("w", "a" with 'b' and '+') opens
  // through platform::OpenToWrite, which never writes through a link or into a pipe. In a mode
  // without 'b' (text mode) each line feed written is stored as CR LF, the line end of every text
  // file the game reads and writes.
  FileWrapper(const std::string& fileName, const std::string& mode);
  // Creates the file that is to replace temporary.target, in text mode "w": platform::CreateTemporaryFor
  // makes it exclusively, never through a link, under a name of its own that GetFileName() tells.
  // Failure is the open report with that name; when every temporary name is taken, the report says
  // so and that the target is kept.
  explicit FileWrapper(const TemporaryFor& temporary);
  // Closes the file; closing must succeed. A failed write or close (a full disk) is the "Error"
  // report "Cannot write <file>: <cause>", which for a temporary adds that its target is kept.
  ~FileWrapper() noexcept(false) override;

  // fseek; origins as in the C library (SEEK_SET 0, SEEK_END 2).
  void Seek(int offset, int origin);
  // ftell, never negative; 64 bits wide, so that no file is too large to measure.
  std::int64_t Tell();
  // Fills the whole buffer from the file; a short read is the "Error" report that names the file.
  void Read(std::vector<char>& text);
  void Read(std::string& text);
  // Writes the whole buffer; a short write is the report of a failed close.
  void Write(const std::vector<char>& text);
  void Write(const std::string& text);

  const std::string& GetFileName() const { return _fileName; }

  std::FILE* _file;

 private:
  void ReadBytes(char* data, std::size_t size);
  void WriteBytes(const char* data, std::size_t size);

  // The report of a failed write or close: the file, the system's reason and, for a temporary, that
  // its target is kept.
  std::string WriteFailureText() const;

  std::string _fileName;
  std::string _target;  // what a temporary is to replace; empty for any other file
  bool _textMode;
};
