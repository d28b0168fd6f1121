// The sentences of the faults that data files share, each written once: a name that names nothing, a
// name given twice, an alias of nothing, a file that cannot be read. file and line: the report's.
#pragma once

#include <string>

// "kind name not found" ("Texture Fish not found"), as the engine has always said it.
void ReportNotFound(const std::string& kind, const std::string& name, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE());

// `what "name" is used twice` ("Sound name "click" is used twice").
void ReportUsedTwice(const std::string& what, const std::string& name, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE());

// `kind "name" is an alias of "target", which names no kind loaded before it`.
void ReportAliasOfNothing(const std::string& kind, const std::string& name, const std::string& target,
                          const char* file = __builtin_FILE(), int line = __builtin_LINE());

// "fileName - file corrupted": a file whose content cannot be read as its kind.
void ReportCorrupted(const std::string& fileName, const char* file = __builtin_FILE(), int line = __builtin_LINE());
