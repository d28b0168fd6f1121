// The attribute readers of the particle and effect files, and the tally of the numbers they refuse.
#include "graphics/ParticleAttributes.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/DataReports.h"
#include "core/DataNumberText.h"
#include "platform/FloatTrapGuard.h"

namespace particles {
namespace {

// Counts a refused number in the tally of the element's document; the first is kept in words.
void Refuse(const TiXmlElement* element, const char* name, const char* text, const std::string& rule) {
  const TiXmlDocument* document = element->GetDocument();
  if (document == nullptr || document->GetUserData() == nullptr) {
    return;
  }
  // The tally is the loader's: the document only carries its address.
  RefusedNumbers& refused = *static_cast<RefusedNumbers*>(const_cast<void*>(document->GetUserData()));
  if (refused.count++ == 0) {
    refused.first = "line " + std::to_string(element->Row()) + ": " +
                    BadAttributeText(name, element->Value(), Quoted(text), rule);
  }
}

// The float of the text as "%f" reads it, when it is one within the bounds. Converting a text that
// overflows a float raises the overflow flag, which must not trap in the game's code, so the reading
// and its checks run with the traps held.
bool ScanBoundedFloat(const char* text, float& value) {
  platform::FloatTrapGuard guard;
  char* end = nullptr;
  const float read = std::strtof(text, &end);
  if (end == text || !std::isfinite(read) || std::fabs(read) > MAX_LIBRARY_NUMBER ||
      (read != 0.0f && std::fabs(read) < MIN_LIBRARY_NUMBER)) {
    return false;
  }
  value = read;
  return true;
}

}  // namespace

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
  if (!ScanBoundedFloat(text, target)) {
    Refuse(element, name, text,
           "0, or a number whose size is from " + DataNumberText(MIN_LIBRARY_NUMBER) + " to " +
               DataNumberText(MAX_LIBRARY_NUMBER));
  }
  return true;
}

bool ReadInt(const TiXmlElement* element, const char* name, int& target) {
  const char* text = element->Attribute(name);
  if (text == nullptr) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (end != text && errno != ERANGE && value >= INT_MIN && value <= INT_MAX) {
    target = static_cast<int>(value);
  } else {
    Refuse(element, name, text, "an int");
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
