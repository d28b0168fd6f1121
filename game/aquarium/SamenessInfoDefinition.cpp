// SamenessInfoDefinition: building the percentage table from its attributes and answering by count.
#include "game/aquarium/SamenessInfoDefinition.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/Int.h"

SamenessInfoDefinition::SamenessInfoDefinition(WeakObjectSmartPointer<XmlElement> xe)
    : Definition(xe), MessageReceiver(xe) {
  WeakObjectSmartPointer<XmlElement> percents = xe->GetFirstChildElement("percents");
  Assert(percents != NULL);
  int prevN = 0;
  int prevValue = 100;
  for (WeakObjectSmartPointer<XmlAttribute> attribute = percents->GetFirstAttribute(); attribute != NULL;
       attribute = attribute->GetNextAttribute()) {
    const std::string attributeName = attribute->GetName();
    Assert(attributeName.length() > 1);
    Assert(attributeName[0] == '_');
    const int n = Int::Parse(attributeName.substr(1));
    Assert(n > prevN);
    const int value = Int::Parse(attribute->GetValue());
    Assert(0 < value && value < prevValue);
    _percents.insert(_percents.end(), static_cast<size_t>(n - prevN), prevValue);
    prevN = n;
    prevValue = value;
  }
  _percents.push_back(prevValue);
}

std::string SamenessInfoDefinition::AcceptMessageWithReply(const std::string& message) {
  const int amount = Int::Parse(message);
  // A negative count would index before the table.
  Assert(amount >= 0);
  const size_t index = std::min(static_cast<size_t>(amount), _percents.size() - 1);
  return Int::ToString(_percents[index]);
}
