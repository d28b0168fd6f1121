// FileAttributesCondition: which folder entries a listing keeps, by their Win32 attribute bits.
#pragma once

#include "platform/FileSearch.h"

class FileAttributesCondition {
 public:
  // Keeps an entry when (attributes & and) == eq; eq may have no bit outside and.
  FileAttributesCondition(int andMask, int eqMask);

  bool Test(unsigned attributes) const;
  // The same condition that also rejects folders.
  FileAttributesCondition ExcludeDirectories() const;
  // The same condition that also rejects hidden entries.
  FileAttributesCondition ExcludeHidden() const;

  unsigned _and;
  unsigned _eq;
};
