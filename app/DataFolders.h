// The per-user folders: where the data files live, where the testers' report goes, and their creation.
#pragma once

#include <string>

#include "app/InstanceLock.h"

// The maker's and the game's folders below the per-user application-data folder.
extern const char GAME_DATA_FOLDER[];

// The per-user application-data folder: $XDG_DATA_HOME, or else $HOME/.local/share (a relative
// $XDG_DATA_HOME is ignored, as the XDG rules ask). No trailing separator. Neither known: a failed check.
std::string GetAppDataFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (or
// $HOME/.config), or else $HOME/Documents. No trailing separator. No home folder: a failed check.
std::string GetMyDocumentsFolder();

// Chooses the data folder: with "useAppData" the per-user one, which is created (Core::dataFolder
// then ends in a separator), or else none, so that the data files are those of the current
// directory ("path"). Nothing in the folder is read or written.
void ChooseDataFolder(bool useAppData);

// The single-instance lock file of the chosen data folder, named in full: "Quenbor.lock" beside
// "Storage.xml", so that one folder has one running game whatever the environment says.
std::string DataFolderLockFile();

// Readies the chosen data folder once the game has tried its lock there, before anything in it is
// read. A folder where no file can be created is told to the player in a message box with the
// reason, once, and marked (Core::isDataFolderWritable): nothing is saved there, so the lock does not
// matter then. In a folder that can be written, a lock that could not be taken ends the start with a
// report naming the lock file and the reason. Too few file descriptors end the start as such, never
// as an unwritable folder. Then, with "useAppData", the first start's copies: "GameInfo.xml" and
// "Storage.xml" of the current directory are copied in when there is no ".bak" backup and the file is
// missing or empty. Each copy appears whole or not at all, whenever the start stops; a file with
// content is never overwritten, and a missing source is no error. A copy that cannot be written (a
// full disk) is told as an unwritable folder is, and nothing more is copied; a source that is there
// but cannot be read ends the start with a report naming it and the reason.
void PrepareDataFolder(bool useAppData, const InstanceLock& lock);
