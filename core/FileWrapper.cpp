// FileWrapper: C file operations with the failures reported.
#include "core/FileWrapper.h"

#include <cerrno>
#include <cstring>

#include "core/AssertOrReturn.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"

// Each constructor opens a file through the platform layer and takes over its handle, which the
// destructor closes; a failure at any step is reported with the file's name and a cause. Writing
// passes through WriteBytes, which expands line ends in text mode, while reading returns the bytes
// as they are stored. A wrapper made for a temporary also remembers its target, so that a failed
// write can say the previous file is kept.
std::string OpenFailureText(const std::string& fileName, const std::string& mode, const std::string& cause) {
  return "Не удалось открыть файл " + fileName + " в режиме " + mode + "\n" + cause;
}

std::string TemporaryNamesTakenText(const std::string& target) {
  return "Cannot write " + target + ": the temporary names " + target + ".new to " + target +
         ".new9 are all taken (folders that hold files); the previous " + target + " is kept as it was";
}

FileWrapper::FileWrapper(const std::string& fileName, const std::string& mode)
    : _file(nullptr), _fileName(fileName), _textMode(mode.find('b') == std::string::npos) {
  // The comparison stops at the first NUL, so a name with a NUL inside fails here instead of being
  // cut short.
  Assert(fileName.c_str() == fileName);
  Assert(mode.c_str() == mode);
  // Kept as a plain file: the close in the destructor must succeed, so it is checked there.
  if (mode.find('r') != std::string::npos && mode.find('+') == std::string::npos) {
    platform::OpenedFile opened = platform::OpenToRead(fileName);
    _file = opened.handle.release();
    if (_file == nullptr) {
      ReportError(OpenFailureText(fileName, mode, opened.cause));
    }
    return;
  }
  // Reached by every mode but plain reading: "w" and "ab", but also "r+", since it may write.
  platform::OpenedFile opened = platform::OpenToWrite(fileName, mode.c_str());
  _file = opened.handle.release();
  if (_file == nullptr) {
    ReportError(OpenFailureText(fileName, mode, opened.cause));
  }
}

FileWrapper::FileWrapper(const TemporaryFor& temporary) : _file(nullptr), _target(temporary.target), _textMode(true) {
  platform::TemporaryFile made = platform::CreateTemporaryFor(temporary.target);
  _fileName = made.name;
  _file = made.file.handle.release();
  if (_file == nullptr) {
    // EEXIST has its own sentence, as strerror's words would not say which names were tried.
    ReportError(made.file.error == EEXIST ? TemporaryNamesTakenText(temporary.target)
                                          : OpenFailureText(_fileName, "w", made.file.cause));
  }
}

// A destructor is noexcept by default, and an exception leaving it would end the program;
// noexcept(false) lets one from the report pass.
FileWrapper::~FileWrapper() noexcept(false) {
  // The close writes what is still buffered, so on a full disk it is here that the writing fails.
  if (_file != nullptr && fclose(_file) != 0) {
    ReportError(WriteFailureText());
  }
}

// Reads errno, so call it right after the operation that failed, before another call can change
// it.
std::string FileWrapper::WriteFailureText() const {
  std::string text = "Cannot write " + _fileName + ": " + std::strerror(errno);
  if (!_target.empty()) {
    text += "; the previous " + _target + " is kept as it was";
  }
  return text;
}

void FileWrapper::Seek(int offset, int origin) { Assert(fseek(_file, offset, origin) == 0); }

std::int64_t FileWrapper::Tell() {
  off_t answer = ftello(_file);
  Assert(answer >= 0);
  return answer;
}

// Both Read overloads fill the buffer to the size it already has, so the caller must size it
// first.
void FileWrapper::Read(std::vector<char>& text) { ReadBytes(text.data(), text.size()); }
void FileWrapper::Read(std::string& text) { ReadBytes(&text[0], text.size()); }
void FileWrapper::Write(const std::vector<char>& text) { WriteBytes(text.data(), text.size()); }
void FileWrapper::Write(const std::string& text) { WriteBytes(text.data(), text.size()); }

void FileWrapper::ReadBytes(char* data, std::size_t size) {
  if (std::fread(data, sizeof(char), size, _file) != size) {
    // A short read sets ferror only on a real fault; otherwise the file ended early and errno says
    // nothing about it.
    ReportError("Cannot read " + _fileName + ": " +
                (std::ferror(_file) != 0 ? std::strerror(errno) : "it ended before its measured size"));
  }
}

std::string TextModeLineEnds(const char* data, std::size_t size) {
  std::string folded;
  // Leaves room for one line end in 16 bytes; with more, the string just grows.
  folded.reserve(size + size / 16);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      folded += '\r';
    }
    folded += data[i];
  }
  return folded;
}

void FileWrapper::WriteBytes(const char* data, std::size_t size) {
  // Declared outside the branch because data may point into it until fwrite is done.
  std::string folded;
  if (_textMode) {
    folded = TextModeLineEnds(data, size);
    data = folded.data();
    size = folded.size();
  }
  if (std::fwrite(data, sizeof(char), size, _file) != size) {
    ReportError(WriteFailureText());
  }
}
