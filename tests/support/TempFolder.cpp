// Temporary folders for tests.
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <stdlib.h>

namespace testsupport {

// Makes a uniquely named folder on construction and deletes it on destruction; file access in
// between goes through File, which prefixes the stored path.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quenbor-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  _path = pattern + "/";
}

TempFolder::~TempFolder() { RemoveNow(); }

void TempFolder::RemoveNow() const {
  // The error_code overload reports failures without throwing, which matters because the
  // destructor runs this, possibly after an earlier explicit call.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempFolder::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

bool TempFolder::Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace testsupport
