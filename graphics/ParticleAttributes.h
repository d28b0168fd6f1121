// The attribute readers of the particle and effect files: each leaves its target as it was when the
// attribute is missing, so a caller sets the default first.
#pragma once

#include <string>

class TiXmlElement;

namespace particles {

// The numbers a float attribute may give, as the float reads: 0, or of a size from MIN_LIBRARY_NUMBER
// to MAX_LIBRARY_NUMBER. A million pixels, seconds or degrees lies far beyond anything a system draws,
// and within it every sum, product and curve the systems compute stays finite, the largest being a
// curve's tangent (a value difference times a time difference) in its cubic 10,000 segments out.
// Below the smaller, a particle's drawn life could be so close to 0 that the share of it that has
// passed (age / life) overflows.
constexpr float MAX_LIBRARY_NUMBER = 1e6f;
constexpr float MIN_LIBRARY_NUMBER = 1e-6f;

// The numbers the readers of one library refused: the first read in words (its line, the attribute, the
// element, the text and the rule), and how many in all. A library's document points at its tally
// through its user data; the readers of a document without one refuse without a word.
struct RefusedNumbers {
  std::string first;
  int count = 0;
};

bool ReadString(const TiXmlElement* element, const char* name, std::string& target);
// "%f" within the bounds above; text that is no number, "inf", "nan", one that overflows a float or one
// outside the bounds leaves the target as it was and is refused.
bool ReadFloat(const TiXmlElement* element, const char* name, float& target);
// "%d"; text that is no number or one outside an int leaves the target as it was and is refused.
bool ReadInt(const TiXmlElement* element, const char* name, int& target);
// "true" or "1" is true, any other text false.
bool ReadBool(const TiXmlElement* element, const char* name, bool& target);

}  // namespace particles
