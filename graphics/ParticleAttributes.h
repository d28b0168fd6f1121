// The attribute readers of the particle and effect files: each leaves its target as it was when the
// attribute is missing, so a caller sets the default first.
#pragma once

#include <string>

class TiXmlElement;

namespace particles {

// The numbers the readers of one library refused: the first read in words (its line, the attribute, the
// element, the text and the rule), and how many in all. A library's document points at its tally
// through its user data; the readers of a document without one refuse without a word.
struct RefusedNumbers {
  std::string first;
  int count = 0;
};

bool ReadString(const TiXmlElement* element, const char* name, std::string& target);
// "%f"; text that is no number, "inf", "nan" or one that overflows a float leaves the target as it was
// and is refused.
bool ReadFloat(const TiXmlElement* element, const char* name, float& target);
// "%d"; text that is no number or one outside an int leaves the target as it was and is refused.
bool ReadInt(const TiXmlElement* element, const char* name, int& target);
// "true" or "1" is true, any other text false.
bool ReadBool(const TiXmlElement* element, const char* name, bool& target);

}  // namespace particles
