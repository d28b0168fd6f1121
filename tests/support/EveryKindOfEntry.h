// A folder that holds one of each thing that can stand under a file's name, for tests of each.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace testsupport {

// Makes in the folder: "text" (the text given), "empty" (a file of no bytes), "folder", "pipe" (with
// no writer), "link" (to "text"), "shared" (the text again) and "hard link" (a second name of "shared"),
// "device" (a link to /dev/null) and "dangling" (a link to "gone", which does not exist). False when
// one of them could not be made.
inline bool MakeEveryKindOfEntry(const TempFolder& folder, const std::string& text) {
  folder.Write("text", text);
  folder.Write("empty", "");
  folder.Write("shared", text);
  std::error_code failed;
  std::filesystem::create_directory(folder.File("folder"), failed);
  return !failed && mkfifo(folder.File("pipe").c_str(), 0600) == 0 &&
         symlink(folder.File("text").c_str(), folder.File("link").c_str()) == 0 &&
         link(folder.File("shared").c_str(), folder.File("hard link").c_str()) == 0 &&
         symlink("/dev/null", folder.File("device").c_str()) == 0 &&
         symlink(folder.File("gone").c_str(), folder.File("dangling").c_str()) == 0;
}

}  // namespace testsupport
