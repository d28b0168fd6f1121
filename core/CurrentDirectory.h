// CurrentDirectory and the directory the program was started in.
#pragma once

#include <string>

// The process's current directory, without a trailing separator.
std::string CurrentDirectory();

// The current directory as it was when the program was loaded, before start-up changes it.
extern std::string startDirectory;
