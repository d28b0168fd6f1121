// File moves that never replace a target, deletion, and flushing a file with its folder to disk.
#pragma once

#include <string>

#include "platform/FilePath.h"
#include "platform/LastError.h"

namespace platform {

// Renames from to to, failing (false, errno EEXIST) when to exists: renameat2 with
// RENAME_NOREPLACE, or link and unlink where the file system lacks that flag. Paths are mapped.
bool MoveFileNoReplace(const std::string& from, const std::string& to);

// Writes the file's data and then its folder's entry to disk; false when either fails.
bool SyncFileAndFolder(const std::string& path);

// True when the path names an existing file or folder. The path is mapped.
bool FileExists(const std::string& path);

// Renames from to to in one step, replacing to when it exists: there is no moment without a file
// named to. Paths are mapped.
bool ReplaceFile(const std::string& from, const std::string& to);

// Gives the file a second name (a hard link), or where the file system has none a copy written to
// disk; to must not exist. Paths are mapped.
bool LinkOrCopyFile(const std::string& from, const std::string& to);

// True when nothing stands at the path: the file, or a folder on its way, does not exist. A path
// that cannot be looked at for another reason (a folder on the way that cannot be searched) is not
// missing. The path is mapped.
bool IsMissing(const std::string& path);

// True for a regular file of no bytes (symbolic links followed). The path is mapped.
bool IsEmptyFile(const std::string& path);

// How SeedFile ended. On SOURCE_FAILED and TARGET_FAILED errno holds the system's reason.
enum class SeedResult { SEEDED, SOURCE_MISSING, TARGET_EXISTS, SOURCE_FAILED, TARGET_FAILED };

// Copies from to to so that to is never seen incomplete, whenever the copy stops: the text goes to a
// temporary made by CreateTemporaryFor (so that nothing a stopped copy left there is written
// through), is put on the disk, and is renamed to to in one step; then the folder's entry is put on
// the disk. An existing to is never touched, except an empty file when replaceEmpty is set. No
// temporary is left behind. The source is opened by OpenToRead. On SOURCE_FAILED and TARGET_FAILED
// cause holds the failure in words. Paths are mapped.
SeedResult SeedFile(const std::string& from, const std::string& to, bool replaceEmpty, std::string& cause);

// A file made to replace another, and the name it was made under.
struct TemporaryFile {
  OpenedFile file;
  std::string name;
};

// Creates the file that is to replace target, to be written: target + ".new" once whatever stands
// under that name is removed (a file or a link that a stopped save left, whatever it leads to, or an
// empty folder), or else, when that name cannot be freed, the first of target + ".new1" to ".new9"
// that can. Created exclusively, never through a link, never inherited by a started program. The
// file opened "wb", or the failure with errno (EEXIST: all ten names are taken), which leaves no file
// behind; name is the mapped name it was made under, or the name tried last. Paths are mapped.
TemporaryFile CreateTemporaryFor(const std::string& target);

// Makes every folder along the path up to its last separator ('/' or '\'); what follows it is never
// made. Failures (an existing folder among them) are not looked at: the use of the folder tells.
void CreateFolders(const std::string& path);

// True when a file can be created in the folder (tried with a file of its own that is removed again);
// otherwise false, with errno and the system's reason in cause.
bool CanCreateFileIn(const std::string& folder, std::string& cause);

}  // namespace platform

// Win32's MoveFileA: never replaces an existing target. Non-zero on success.
BOOL MoveFileA(const char* existingFileName, const char* newFileName);
// Win32's DeleteFileA (the path is mapped). Non-zero on success.
BOOL DeleteFileA(const char* fileName);
// Win32's CopyFileA (both paths mapped): the source opened by OpenToRead, the target by OpenToWrite,
// with failIfExists exclusively ("wbx"), so that nothing standing at the name is touched. Non-zero on
// success; a copy cut short is removed.
BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists);
// Win32's CreateDirectoryA (the path is mapped; no security attributes here). Non-zero on success.
BOOL CreateDirectoryA(const char* pathName, void* securityAttributes);
