// FileAttributesCondition: a mask and the values its bits must have.
#include "core/FileAttributesCondition.h"

#include "core/AssertionFailed.h"

FileAttributesCondition::FileAttributesCondition(int andMask, int eqMask)
    : _and(static_cast<unsigned>(andMask)), _eq(static_cast<unsigned>(eqMask)) {
  unsigned eq = _eq;
  unsigned and_ = _and;
  // The text says and: that word is reserved in C++, so the variable is and_.
  if ((eq & ~and_) != 0) {
    ::AssertionFailed("Assertion failed", "(eq & ~and) == 0", __FILE__, __LINE__);
  }
}

bool FileAttributesCondition::Test(unsigned attributes) const { return (attributes & _and) == _eq; }

FileAttributesCondition FileAttributesCondition::ExcludeDirectories() const {
  Assert((_and & FILE_ATTRIBUTE_DIRECTORY) == 0);
  return FileAttributesCondition(static_cast<int>(_and | FILE_ATTRIBUTE_DIRECTORY), static_cast<int>(_eq));
}

FileAttributesCondition FileAttributesCondition::ExcludeHidden() const {
  Assert((_and & FILE_ATTRIBUTE_HIDDEN) == 0);
  return FileAttributesCondition(static_cast<int>(_and | FILE_ATTRIBUTE_HIDDEN), static_cast<int>(_eq));
}
