// The attribute readers of the particle and effect files.
#include "graphics/ParticleAttributes.h"

#include <tinyxml.h>

#include <cstdio>

namespace particles {

bool ReadString(const TiXmlElement* element, const char* name, std::string& target) {
  const char* text = element->Attribute(name);
  if (text == nullptr) {
    return false;
  }
  target = text;
  return true;
}

bool ReadFloat(const TiXmlElement* element, const char* name, float& target) {
  const char* text = element->Attribute(name);
  if (text == nullptr) {
    return false;
  }
  float value;
  if (std::sscanf(text, "%f", &value) == 1) {
    target = value;
  }
  return true;
}

bool ReadInt(const TiXmlElement* element, const char* name, int& target) {
  const char* text = element->Attribute(name);
  if (text == nullptr) {
    return false;
  }
  int value;
  if (std::sscanf(text, "%d", &value) == 1) {
    target = value;
  }
  return true;
}

bool ReadBool(const TiXmlElement* element, const char* name, bool& target) {
  const char* text = element->Attribute(name);
  if (text == nullptr) {
    return false;
  }
  std::string value(text);
  target = value == "true" || value == "1";
  return true;
}

}  // namespace particles
