// The sentences of the faults that data files share.
#include "core/DataReports.h"

#include "core/AssertionFailed.h"

void ReportNotFound(const std::string& kind, const std::string& name, const char* file, int line) {
  CheckFailed("Error", kind + " " + name + " not found", file, line);
}

void ReportUsedTwice(const std::string& what, const std::string& name, const char* file, int line) {
  CheckFailed("Error", what + " \"" + name + "\" is used twice", file, line);
}

void ReportAliasOfNothing(const std::string& kind, const std::string& name, const std::string& target,
                          const char* file, int line) {
  std::string lower = kind;
  for (char& c : lower) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  CheckFailed("Error",
              kind + " \"" + name + "\" is an alias of \"" + target + "\", which names no " + lower +
                  " loaded before it",
              file, line);
}

void ReportCorrupted(const std::string& fileName, const char* file, int line) {
  CheckFailed("Error", fileName + " - file corrupted", file, line);
}
