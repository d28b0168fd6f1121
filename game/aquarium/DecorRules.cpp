// The shared reading of an offset given by two attributes of a decoration's or a device's data.
#include "game/aquarium/DecorRules.h"

namespace decor {

Point ReadOffset(WeakObjectSmartPointer<XmlElement> xe, const std::string& xName, const std::string& yName) {
  const int x = ReadAttribute(xe, xName, OFFSET);
  return Point(x, ReadAttribute(xe, yName, OFFSET));
}

}  // namespace decor
