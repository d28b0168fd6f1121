// The DirectX version text and its check.
#include "app/DirectXVersion.h"

namespace {

// Splits a version text at its first two points, reads the two parts before them as numbers and
// compares the pair with 4.08; whatever follows the second point is ignored.
constexpr unsigned long PART_LIMIT = 0x10000;

// Reads one part of the version: digits only, at least one, never above PART_LIMIT.
bool ReadVersionPart(const std::string& text, unsigned long& number) {
  if (text.empty()) {
    return false;
  }
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    number = number * 10 + static_cast<unsigned long>(c - '0');
    // Checked after each digit, so the number never passes 65536 * 10 + 9 and a long run of digits
    // cannot overflow it.
    if (number > PART_LIMIT) {
      return false;
    }
  }
  return true;
}

}  // namespace

const char INSTALLED_DIRECTX_VERSION[] = "4.08.01.0810";

bool IsDirectXVersionSufficient(const std::string& text) {
  std::size_t firstPoint = text.find('.');
  if (firstPoint == std::string::npos) {
    return false;
  }
  std::size_t secondPoint = text.find('.', firstPoint + 1);
  if (secondPoint == std::string::npos) {
    return false;
  }
  unsigned long major = 0, minor = 0;
  if (!ReadVersionPart(text.substr(0, firstPoint), major) ||
      !ReadVersionPart(text.substr(firstPoint + 1, secondPoint - firstPoint - 1), minor)) {
    return false;
  }
  // Major counts in steps of 65536, so "4.08.01.0810" gives 4 * 65536 + 8 = 262152, exactly the
  // least that passes.
  return major * PART_LIMIT + minor >= 4 * PART_LIMIT + 8;
}

bool CheckDirectXVersion() { return IsDirectXVersionSufficient(INSTALLED_DIRECTX_VERSION); }
