// Folder search and current directory for the engine's Win32-shaped calls.
#include "platform/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/FilePath.h"

// Answers a folder search from a snapshot: FindFirstFileA reads the whole folder, keeps the
// matching entries in this heap record and hands out the first, FindNextFileA steps through the
// rest, and FindClose frees the record. Changes made to the folder after the first call are not
// seen, and entries come in readdir's order, unsorted. The handle is the record's own pointer, so
// it must not be used after FindClose.
struct FindSearch {
  std::vector<WIN32_FIND_DATAA> entries;
  std::size_t next = 0;
};

namespace {

// Windows wildcard matching without regard to case: '*' any run, '?' one character.
bool Matches(const char* pattern, const char* name) {
  // Taken apart because the loop below would demand a dot in the name.
  if (std::strcmp(pattern, "*.*") == 0) {
    return true;
  }
  // On a mismatch the last '*' takes one more character and matching restarts behind it. "*ab" on
  // "aab": 'b' fails on the second 'a', so the star takes the first 'a' and "ab" fits the rest.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' ||
               std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name))) {
      ++pattern;
      ++name;
    } else if (star != nullptr) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  // The name is used up: stars left over match an empty run, anything else is a mismatch.
  while (*pattern == '*') {
    ++pattern;
  }
  return *pattern == '\0';
}

DWORD AttributesOf(const std::string& path, const char* name) {
  struct stat info;
  // stat follows links, so a link to a folder counts as a folder; lstat serves for a link that
  // leads nowhere.
  if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) {
    return FILE_ATTRIBUTE_NORMAL;
  }
  DWORD attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if ((info.st_mode & S_IWUSR) == 0) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
    attributes |= FILE_ATTRIBUTE_HIDDEN;
  }
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

}  // namespace

HANDLE_FIND FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* found) {
  std::string path = pattern;
  for (char& c : path) {
    if (c == '\\') {
      c = '/';
    }
  }
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
  std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);
  folder = platform::MapPath(folder);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  FindSearch* search = new FindSearch;
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  while (dirent* entry = ::readdir(dir)) {
    // A pattern that ends in a slash matches nothing. Names of 260 bytes or more are skipped, as
    // cFileName could not hold them with their zero.
    if (!namePattern.empty() && Matches(namePattern.c_str(), entry->d_name) &&
        std::strlen(entry->d_name) < static_cast<std::size_t>(MAX_PATH)) {
      WIN32_FIND_DATAA data{};
      data.dwFileAttributes = AttributesOf(prefix + entry->d_name, entry->d_name);
      std::strcpy(data.cFileName, entry->d_name);
      search->entries.push_back(data);
    }
  }
  ::closedir(dir);
  if (search->entries.empty()) {
    delete search;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *found = search->entries[0];
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  return search;
}

BOOL FindNextFileA(HANDLE_FIND search, WIN32_FIND_DATAA* found) {
  if (search == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (search->next >= search->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *found = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE_FIND search) {
  if (search == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete search;
  return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, char* buffer) {
  std::vector<char> path(4096);
  while (::getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) {
      SetLastError(platform::ErrorFromErrno(errno));
      return 0;
    }
    path.resize(path.size() * 2);
  }
  DWORD length = static_cast<DWORD>(std::strlen(path.data()));
  // For "/home" the length is 5: a buffer of 5 gets 6 back and stays untouched, a buffer of 6 is
  // filled and gets 5.
  if (buffer == nullptr || bufferLength < length + 1) {
    return length + 1;
  }
  std::memcpy(buffer, path.data(), length + 1);
  return length;
}

BOOL SetCurrentDirectoryA(const char* path) {
  if (::chdir(platform::MapPath(path).c_str()) != 0) {
    SetLastError(platform::ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
