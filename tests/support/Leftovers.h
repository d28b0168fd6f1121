// What can stand under the name of a save's temporary file when the save begins, made for a test.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace testsupport {

enum class Leftover {
  NONE,
  FILE,               // the text of a stopped save
  LINK_ELSEWHERE,     // a link to a file outside the folder
  DANGLING_LINK,      // a link to nothing
  EMPTY_FOLDER,
  FOLDER_WITH_ENTRY,  // a folder that holds a file: nothing may remove it
};

inline const char* LeftoverName(Leftover kind) {
  switch (kind) {
    case Leftover::NONE: return "nothing";
    case Leftover::FILE: return "a file";
    case Leftover::LINK_ELSEWHERE: return "a link to a file elsewhere";
    case Leftover::DANGLING_LINK: return "a link to nothing";
    case Leftover::EMPTY_FOLDER: return "an empty folder";
    case Leftover::FOLDER_WITH_ENTRY: return "a folder with a file in it";
  }
  return "";
}

// Writes a file at a whole path; false when it could not be written.
inline bool WriteLeftoverText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Makes the leftover at path; a link leads to elsewhere (a file outside the folder, or nothing).
inline bool MakeLeftover(Leftover kind, const std::string& path, const std::string& elsewhere) {
  switch (kind) {
    case Leftover::NONE: return true;
    case Leftover::FILE: return WriteLeftoverText(path, "<Sto");
    case Leftover::LINK_ELSEWHERE:
    case Leftover::DANGLING_LINK: return symlink(elsewhere.c_str(), path.c_str()) == 0;
    case Leftover::EMPTY_FOLDER: return mkdir(path.c_str(), 0700) == 0;
    case Leftover::FOLDER_WITH_ENTRY:
      return mkdir(path.c_str(), 0700) == 0 && WriteLeftoverText(path + "/entry", "kept");
  }
  return false;
}

// Whether what the leftover leaves behind is there as it must be: a folder with an entry stays whole,
// everything else is gone.
inline bool LeftoverIsSettled(Leftover kind, const std::string& path) {
  if (kind == Leftover::FOLDER_WITH_ENTRY) {
    return ReadWholeFile(path + "/entry") == "kept";
  }
  struct stat status;
  return lstat(path.c_str(), &status) != 0;
}

}  // namespace testsupport
