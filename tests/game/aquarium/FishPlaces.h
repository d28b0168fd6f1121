// Fish tests of drawing and schools: a saved goldfish standing at given places in a given state.
#pragma once

#include <string>

#include "FishFixture.h"
#include "core/Float.h"

namespace fishtest {

inline std::string F(float value) { return Float::ToString(value); }

// The element with one attribute, where it first stands, given another value.
inline std::string With(std::string element, const std::string& attribute, const std::string& value) {
  size_t at = element.find(" " + attribute + "=\"");
  size_t start = at + attribute.size() + 3;
  element.replace(start, element.find('"', start) - start, value);
  return element;
}

inline std::string PointElement(const std::string& name, float x, float y, int z) {
  return "<" + name + " x=\"" + F(x) + "\" y=\"" + F(y) + "\" z=\"" + std::to_string(z) + "\"/>";
}

// A place of a saved fish.
struct Place {
  float x;
  float y;
  int z;
};

// A saved goldfish (40 px/s cruising, climb limit 0.25) in the given state word, standing at pos and
// heading from old to dest; more state attributes, the "school" chance, the tilt and the turn's seconds as given.
inline std::string SavedFish(int stateId, Place pos, Place dest, Place old, const std::string& attributes = "",
                             const std::string& school = "0.5", float angle = 0.0f, float turnTime = 0.0f) {
  return "<FishControl><position x=\"0\" y=\"0\"/><animations side=\"goldfish_side\" front=\"goldfish_front\" "
         "back=\"goldfish_back\" shadow=\"goldfish_shadow\"/>" +
         FishInfo("goldfish", false, school) + "<state isObject=\"false\" stateId=\"" + std::to_string(stateId) +
         "\" " + attributes + " hippocampusJump=\"false\" angle=\"" + F(angle) + "\" turnTime=\"" + F(turnTime) +
         "\" nFrame=\"0\">" + PointElement("position", pos.x, pos.y, pos.z) +
         PointElement("currentDest", dest.x, dest.y, dest.z) + PointElement("oldDest", old.x, old.y, old.z) +
         "</state></FishControl>";
}

}  // namespace fishtest
