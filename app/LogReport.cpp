// The testers' report: the archiver and the report page, started without a shell.
#include "app/LogReport.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "app/DataFolders.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "platform/FileSystem.h"

// Packs logs and data files into an archive, then opens a web page for the report. SendLogReport
// prepares the folder and launches both programs through the replaceable programStarter pointer,
// which starts out as StartProgram with its own PATH search. Neither program is waited for, so the
// page may open while the archiver is still working.
extern char** environ;

namespace {

constexpr int FIRST_REPORTED_LEVEL = 6;

// The executable file of that name in an absolute folder of PATH; empty when there is none.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == NULL || name.empty() || name.find('/') != std::string::npos) {
    return std::string();
  }
  std::string folders(path);
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) {
      end = folders.size();
    }
    std::string folder = folders.substr(start, end - start);
    // Advancing before the checks lets continue move on; for "/bin:/usr/bin" start goes 0, 5, 14,
    // and 14 is past the size of 13, ending the loop.
    start = end + 1;
    if (folder.empty() || folder[0] != '/') {
      continue;
    }
    std::string candidate = folder + "/" + name;
    struct stat status;
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::string();
}

}  // namespace

ProgramStarter programStarter = StartProgram;

bool StartProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty()) {
    return false;
  }
  std::string program = FindOnPath(arguments[0]);
  if (program.empty()) {
    return false;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    // The pointers borrow the strings of arguments, which must stay unchanged until the spawn call
    // returns.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  // The path found contains a slash, so posix_spawnp does no PATH search of its own. Zero means
  // the child was created, not that its work succeeded.
  return ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

std::vector<std::string> ArchiverArguments(const std::string& archive, const std::string& dataFolder) {
  // No shell expands "*.csv", so 7z receives the pattern itself. The names are appended directly,
  // so dataFolder must end with a separator.
  return {"7z", "a", archive, dataFolder + "*.csv", dataFolder + "log.htm", dataFolder + "GameInfo.xml",
          dataFolder + "Storage.xml"};
}

bool IsWebAddress(const std::string& address) {
  return address.compare(0, 7, "http://") == 0 || address.compare(0, 8, "https://") == 0;
}

void SendLogReport(bool zipLog, int level, const std::string& reportTo) {
  if (!zipLog || level < FIRST_REPORTED_LEVEL) {
    return;
  }
  try {
    AssertionCatchScope scope;
    std::string folder = GetMyDocumentsFolder() + "/Quenbor";
    CreateDirectoryA(folder.c_str(), NULL);
    std::string archive = folder + "/log.zip";
    // An old archive would mix this run's logs with the last one's.
    DeleteFileA(archive.c_str());
    if (!programStarter(ArchiverArguments(archive, Core::dataFolder))) {
      CheckFailed("Assertion failed", "res > 31", __FILE__, __LINE__);
    }
    if (IsWebAddress(reportTo)) {
      programStarter({"xdg-open", reportTo});
    }
  } catch (const AssertionFailedException&) {
    // Already logged; the report just ends.
  }
}
