// The folder that holds the log, the storage files and every other per-user file.
#pragma once

#include <string>

namespace Core {

// Empty (the current directory) or a folder path ending in a separator; files are named by appending.
extern std::string dataFolder;

// False while start-up has yet to choose the data folder (the program clears it first thing): until
// then "" names no folder of the player's but the folder the program was started in, often the
// installed data, and nothing is written there; the log drops its entries, and failures reach the
// player through stderr and the message box alone.
extern bool isDataFolderChosen;

// False when start-up found that no file can be created in the data folder: the player was told,
// and nothing is saved there for the rest of the run.
extern bool isDataFolderWritable;

}  // namespace Core
