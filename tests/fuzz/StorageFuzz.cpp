// libFuzzer target: any "Storage.xml" either loads or is reported; what loads saves, loads again with
// the same players and the same active player, and saves to the same bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FuzzFolder.h"
#include "FuzzReports.h"
#include "core/AssertionFailed.h"
#include "core/DataFolder.h"
#include "platform/MessageBox.h"
#include "storage/PermanentStorage.h"

namespace {

struct Loaded {
  std::set<std::string> players;
  std::string activePlayer;
  std::string saved;  // the file the unload wrote
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// No backup of an earlier input may stand in for the file under test.
void RemoveBackup() { ::unlink((Core::dataFolder + "Storage.xml.bak").c_str()); }

// Loads the folder's "Storage.xml" as the game does at start; false when the file is refused.
bool Load() {
  RemoveBackup();
  try {
    AssertionCatchScope scope;
    PermanentStorage::Load();
    return true;
  } catch (const AssertionFailedException&) {
    return false;
  }
}

// Takes what is loaded and unloads it, which saves; a loaded storage that cannot be saved is a fault.
Loaded Unload() {
  Loaded loaded{PermanentStorage::GetAllPlayerNames(), PermanentStorage::GetActivePlayerName(), std::string()};
  try {
    AssertionCatchScope scope;
    PermanentStorage::Unload();
  } catch (const AssertionFailedException&) {
    std::abort();
  }
  loaded.saved = ReadFile(Core::dataFolder + "Storage.xml");
  return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::SetHeadlessMessageBoxes(true);
  fuzzsupport::AbortOnUncaughtReports();
  const std::string& folder = fuzzsupport::ScratchFolder();
  Core::dataFolder = folder;
  // The active player of a file that names none comes from "GameInfo.xml", as in the sample data.
  const char gameInfo[] = "<GameInfo><ActivePlayer name=\"Player\"/></GameInfo>";
  fuzzsupport::WriteInput(folder + "GameInfo.xml", reinterpret_cast<const uint8_t*>(gameInfo), sizeof gameInfo - 1);
  // A folder in the log's place: the log cannot be opened, so refused inputs are not logged.
  if (::mkdir((folder + "log.htm").c_str(), 0755) != 0) {
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::WriteInput(Core::dataFolder + "Storage.xml", data, size);
  if (!Load()) {
    return 0;
  }
  const Loaded first = Unload();
  if (!Load()) {
    std::abort();  // what the storage wrote, it must read again
  }
  const Loaded second = Unload();
  if (second.players != first.players || second.activePlayer != first.activePlayer || second.saved != first.saved) {
    std::abort();
  }
  return 0;
}
