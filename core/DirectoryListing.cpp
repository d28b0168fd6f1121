// DirectoryListing over the Win32-shaped folder search.
#include "core/DirectoryListing.h"

#include "core/AssertOrReturn.h"

std::vector<std::string> DirectoryListing(const std::string& pattern, const FileAttributesCondition& condition) {
  std::vector<std::string> answer;
  WIN32_FIND_DATAA data;
  HANDLE_FIND searchHandle = FindFirstFileA(pattern.c_str(), &data);
  if (searchHandle == INVALID_HANDLE_VALUE) {
    // A pattern that matches nothing is an empty list; a folder that is not there is a data error.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      ReportError("Cannot list \"" + pattern + "\": its folder is missing or cannot be read");
    }
    return answer;
  }
  do {
    if (condition.Test(data.dwFileAttributes)) {
      answer.push_back(data.cFileName);
    }
  } while (FindNextFileA(searchHandle, &data) != 0);
  Assert(GetLastError() == ERROR_NO_MORE_FILES);
  Assert(FindClose(searchHandle) != 0);
  return answer;
}
