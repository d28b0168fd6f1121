// DirectoryListing: the names of the folder entries that match a pattern and pass a condition.
#pragma once

#include <string>
#include <vector>

#include "core/FileAttributesCondition.h"

// Plain names (no folder) in the order the file system gives them; empty when nothing matches.
// A folder that is missing or cannot be read is a data error that names the pattern.
std::vector<std::string> DirectoryListing(const std::string& pattern, const FileAttributesCondition& condition);
