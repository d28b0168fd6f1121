// The per-user folders: where the data files live, where the testers' report goes, and their creation.
#pragma once

#include <string>

#include "app/StartupSettings.h"

// The maker's and the game's folders below the per-user application-data folder.
extern const char GAME_DATA_FOLDER[];

// The per-user application-data folder: $XDG_DATA_HOME, or else $HOME/.local/share (a relative
// $XDG_DATA_HOME is ignored, as the XDG rules ask). No trailing separator. Neither known: a failed check.
std::string GetAppDataFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in $XDG_CONFIG_HOME (or
// $HOME/.config), or else $HOME/Documents. No trailing separator. No home folder: a failed check.
std::string GetMyDocumentsFolder();

// Creates every folder along the path, up to its last separator ('/' or '\'); what follows the last
// separator is never created. Failures (an existing folder among them) are ignored.
void CreateDirectories(std::string path);

// The data folder of a "useAppData" start: Core::dataFolder becomes the per-user folder (ending in
// a separator), which is created; "GameInfo.xml" and "Storage.xml" of the current directory are
// copied into it on a first start, when there is no ".bak" backup and the file is missing or empty.
// Each copy appears whole or not at all, whenever the start stops; a file with content is never
// overwritten, and a missing source is no error. A folder where no file can be created, or where a
// copy cannot be written (a full disk), is told to the player in a message box with the reason,
// once, and marked (Core::isDataFolderWritable); nothing more is copied then. A source that is there
// but cannot be read ends the start with a report naming it and the reason.
void SetUpDataFolder();

// Start-up's first two file steps: reads "settings.ini" (which may change the current directory),
// then chooses the data folder: the per-user one (SetUpDataFolder) with "useAppData", or else none,
// so that the data files are those of the current directory.
StartupSettings ReadSettingsAndChooseDataFolder();
