// Win32-shaped folder search (FindFirstFileA family) and the current directory, over POSIX.
#pragma once

#include "platform/LastError.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr int MAX_PATH = 260;

// The fields of a found entry that the engine reads.
struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  char cFileName[MAX_PATH];
};

struct FindSearch;
typedef FindSearch* HANDLE_FIND;
#define INVALID_HANDLE_VALUE nullptr

// The pattern is a folder path (backslashes or slashes, mapped by platform::MapPath) and a last
// component that may hold '*' and '?', matched without regard to case ("*.*" matches every name).
// Attributes: directory for folders, hidden for names that begin with '.' (but "." and ".."),
// read-only for files the owner may not write, normal for files with none of these.
// No match: invalid handle and ERROR_FILE_NOT_FOUND; a missing folder: ERROR_PATH_NOT_FOUND.
HANDLE_FIND FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* found);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileA(HANDLE_FIND search, WIN32_FIND_DATAA* found);
BOOL FindClose(HANDLE_FIND search);

// With a buffer too small (or none): the size needed, terminating zero included. Otherwise the
// length copied, without the zero. 0 on failure.
DWORD GetCurrentDirectoryA(DWORD bufferLength, char* buffer);
// Changes the process's current directory (the path is mapped); non-zero on success.
BOOL SetCurrentDirectoryA(const char* path);
