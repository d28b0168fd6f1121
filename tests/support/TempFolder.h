// A fresh temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

namespace testsupport {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending in '/'.
  const std::string& Path() const { return _path; }

  // Path() + name.
  std::string File(const std::string& name) const { return _path + name; }

  // Writes a file below the folder (binary, exact bytes); creates no folders.
  void Write(const std::string& name, const std::string& bytes) const;

  // Reads a file below the folder; empty when it is missing.
  std::string Read(const std::string& name) const;

  bool Exists(const std::string& name) const;

  // Removes the folder and all it holds: for a child program that ends without running its
  // destructors, as a death test's statement does.
  void RemoveNow() const;

 private:
  std::string _path;
};

// Reads a whole file by absolute path; empty when it is missing.
std::string ReadWholeFile(const std::string& path);

}  // namespace testsupport
