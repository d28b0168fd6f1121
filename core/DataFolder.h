// The folder that holds the log, the storage files and every other per-user file.
#pragma once

#include <string>

namespace Core {

// Empty (the current directory) or a folder path ending in a separator; files are named by appending.
extern std::string dataFolder;

// False when start-up found that no file can be created in the data folder: the player was told,
// and nothing is saved there for the rest of the run.
extern bool isDataFolderWritable;

}  // namespace Core
