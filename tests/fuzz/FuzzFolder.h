// The fuzz targets' scratch folder: each input is written to a file there, because the readers open files by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzzsupport {

// A fresh folder below the system's temporary folder, removed when the process ends; its path ends in '/'.
inline const std::string& ScratchFolder() {
  // Never destroyed: the removal at exit runs after the static objects are gone.
  static const std::string& path = *[] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenbor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return new std::string(pattern + "/");
  }();
  return path;
}

// Writes the input as the file's whole content; a failed write ends the run, since nothing would be tested.
inline void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
    std::abort();
  }
}

}  // namespace fuzzsupport
