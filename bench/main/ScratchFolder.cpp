// The benchmark program's temporary folder.
#include "main/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bench {

namespace {

// The path outlives every handler registered after the folder was made: its destructor was
// registered before them.
std::string& Path() {
  static std::string path;
  return path;
}

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Path(), ignored);
}

}  // namespace

const std::string& ScratchFolder() {
  std::string& path = Path();
  if (path.empty()) {
    std::string name = (std::filesystem::temp_directory_path() / "quenbor-bench-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      std::abort();
    }
    path = name + "/";
    // Registered before any benchmark's own exit handler, so it runs after them all.
    std::atexit(RemoveScratchFolder);
  }
  return path;
}

}  // namespace bench
