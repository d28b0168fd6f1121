// The per-user data and documents folders, from the XDG variables.
#include "app/DataFolders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/AssertionFailed.h"
#include "core/CurrentDirectory.h"
#include "core/DataFolder.h"
#include "core/FileWrapper.h"
#include "core/String.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"

namespace {

const char DOCUMENTS_KEY[] = "XDG_DOCUMENTS_DIR=\"";
const char* const SEEDED_FILES[] = {"GameInfo.xml", "Storage.xml"};

// The variable's value when it is an absolute path; empty otherwise.
std::string AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != NULL && value[0] == '/' ? std::string(value) : std::string();
}

// The home folder; a HOME that is missing or not an absolute path ends the start with a report
// that says so, since no per-user folder can be found without it.
std::string HomeFolder() {
  std::string home = AbsoluteVariable("HOME");
  if (home.empty()) {
    const char* value = std::getenv("HOME");
    ReportError(value == NULL || value[0] == '\0'
                    ? std::string("The home folder is unknown: the variable HOME is not set.")
                    : "The home folder is unknown: the variable HOME must name a folder by its absolute path "
                      "(one that starts with /), not \"" + std::string(value) + "\".");
  }
  return home;
}

// The documents folder that user-dirs.dirs names: "$HOME/…" or an absolute path in double quotes.
// Empty when the file or the line is missing, or the value is in any other form.
std::string DocumentsFromUserDirs(const std::string& home) {
  std::string config = AbsoluteVariable("XDG_CONFIG_HOME");
  if (config.empty()) {
    config = home + "/.config";
  }
  platform::FileHandle file = platform::OpenToRead(config + "/user-dirs.dirs").handle;
  if (file == nullptr) {
    return std::string();
  }
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, file.get()) != NULL) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.pop_back();
    }
    if (line.size() <= std::strlen(DOCUMENTS_KEY) || line.compare(0, std::strlen(DOCUMENTS_KEY), DOCUMENTS_KEY) != 0 ||
        line.back() != '"') {
      continue;
    }
    std::string value = line.substr(std::strlen(DOCUMENTS_KEY), line.size() - std::strlen(DOCUMENTS_KEY) - 1);
    if (value.find_first_of("\"\\`") != std::string::npos) {
      return std::string();  // shell quoting that we do not interpret
    }
    if (String::IsHeadCut(value, "$HOME")) {
      return value.empty() || value[0] == '/' ? home + value : std::string();
    }
    return !value.empty() && value[0] == '/' ? value : std::string();
  }
  return std::string();
}

// The folder that holds the data files, named in full: the chosen one, or else the current directory.
std::string DataFolderName() { return Core::dataFolder.empty() ? CurrentDirectory() + "/" : Core::dataFolder; }

// Too few file descriptors say nothing of the folder: they end the start as what they are.
void CheckDescriptorsLeft(int error, const std::string& cause) {
  if (error == EMFILE || error == ENFILE) {
    ReportError("Cannot create a file in " + DataFolderName() + "\n" + cause);
  }
}

// Marks the data folder unwritable and tells the player once, with the system's reason.
void TellFolderUnwritable(const std::string& cause) {
  Core::isDataFolderWritable = false;
  std::string text = "The folder " + DataFolderName() + " cannot be written (" + cause +
                     "). You can play, but your progress will not be kept.";
  ShowMessageBox(NULL, text.c_str(), "Progress will not be saved", MB_ICONWARNING);
}

// Copies the shipped "GameInfo.xml" and "Storage.xml" into the per-user folder where a first start
// needs them; a copy that cannot be written is told as an unwritable folder is.
void SeedDataFolder() {
  for (const char* name : SEEDED_FILES) {
    std::string file = Core::dataFolder + name;
    // A file whose backup is there is not new: the reader puts the backup back in its place.
    if (platform::FileExists(file + ".bak")) {
      continue;
    }
    // An empty file with no backup holds nothing (no save ever leaves one): it is seeded over.
    bool isEmpty = platform::IsEmptyFile(file);
    if (!isEmpty && platform::FileExists(file)) {
      continue;
    }
    std::string cause;
    platform::SeedResult result = platform::SeedFile(name, file, isEmpty, cause);
    if (result == platform::SeedResult::SOURCE_FAILED) {
      ReportError(OpenFailureText(name, "rb", cause));
      return;
    }
    if (result == platform::SeedResult::TARGET_FAILED) {
      CheckDescriptorsLeft(errno, cause);
      TellFolderUnwritable(cause);
      return;
    }
  }
}

}  // namespace

const char GAME_DATA_FOLDER[] = "Velmora Entertainment/Quenbor Final 20080622";

std::string GetAppDataFolder() {
  std::string folder = AbsoluteVariable("XDG_DATA_HOME");
  if (folder.empty()) {
    folder = HomeFolder() + "/.local/share";
  }
  return folder;
}

std::string GetMyDocumentsFolder() {
  std::string home = HomeFolder();
  std::string documents = DocumentsFromUserDirs(home);
  return documents.empty() ? home + "/Documents" : documents;
}

std::string DataFolderLockFile() { return DataFolderName() + InstanceLock::FILE_NAME; }

void ChooseDataFolder(bool useAppData) {
  Core::isDataFolderWritable = true;
  if (!useAppData) {
    Core::dataFolder.clear();
  } else {
    Core::dataFolder = GetAppDataFolder() + "/" + GAME_DATA_FOLDER + "/";
    platform::CreateFolders(Core::dataFolder);
  }
  Core::isDataFolderChosen = true;
}

void PrepareDataFolder(bool useAppData, const InstanceLock& lock) {
  std::string cause;
  if (!platform::CanCreateFileIn(DataFolderName(), cause)) {
    CheckDescriptorsLeft(errno, cause);
    // Nothing is saved in such a folder, so a lock that could not be taken there guards nothing.
    TellFolderUnwritable(cause);
    return;
  }
  if (!lock.IsHeld()) {
    ReportError("Cannot lock " + DataFolderLockFile() + "\n" + lock.Cause());
    return;
  }
  if (useAppData) {
    SeedDataFolder();
  }
}
