// The attribute readers of the particle and effect files: each leaves its target as it was when the
// attribute is missing, so a caller sets the default first.
#pragma once

#include <string>

class TiXmlElement;

namespace particles {

bool ReadString(const TiXmlElement* element, const char* name, std::string& target);
// "%f"; text that is not a number leaves the target as it was.
bool ReadFloat(const TiXmlElement* element, const char* name, float& target);
// "%d"; text that is not a number leaves the target as it was.
bool ReadInt(const TiXmlElement* element, const char* name, int& target);
// "true" or "1" is true, any other text false.
bool ReadBool(const TiXmlElement* element, const char* name, bool& target);

}  // namespace particles
