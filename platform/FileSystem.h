// File moves that never replace a target, deletion, and flushing a file with its folder to disk.
#pragma once

#include <string>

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

// True when a file can be created in the folder (tried with a file of its own that is removed again);
// otherwise false, with the system's reason in cause.
bool CanCreateFileIn(const std::string& folder, std::string& cause);

}  // namespace platform

// Win32's MoveFileA: never replaces an existing target. Non-zero on success.
BOOL MoveFileA(const char* existingFileName, const char* newFileName);
// Win32's DeleteFileA (the path is mapped). Non-zero on success.
BOOL DeleteFileA(const char* fileName);
// Win32's CopyFileA (both paths mapped). With failIfExists an existing target is never touched:
// the target is created exclusively. Non-zero on success; a copy cut short is removed.
BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists);
// Win32's CreateDirectoryA (the path is mapped; no security attributes here). Non-zero on success.
BOOL CreateDirectoryA(const char* pathName, void* securityAttributes);
