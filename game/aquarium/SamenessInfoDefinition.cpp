// SamenessInfoDefinition: building the percentage table from its attributes and answering by count.
#include "game/aquarium/SamenessInfoDefinition.h"

#include <algorithm>

#include "core/AssertionFailed.h"
#include "core/DataChecks.h"
#include "core/Int.h"
#include "core/ReadingContext.h"

namespace {

// The largest fish count a percentage may be given for; the table holds one entry per count.
constexpr int MAX_FISH_COUNT = 10000;

}  // namespace

SamenessInfoDefinition::SamenessInfoDefinition(WeakObjectSmartPointer<XmlElement> xe)
    : Definition(xe), MessageReceiver(xe) {
  WeakObjectSmartPointer<XmlElement> percents = xe->GetRequiredChild("percents");
  // Every fault of the table, a count that is no int among them, is told at its place.
  ReadingContext context(percents);
  int prevN = 0;
  int prevValue = 100;
  for (WeakObjectSmartPointer<XmlAttribute> attribute = percents->GetFirstAttribute(); attribute != NULL;
       attribute = attribute->GetNextAttribute()) {
    const std::string attributeName = attribute->GetName();
    if (!(attributeName.length() > 1 && attributeName[0] == '_')) {
      ReportBrokenRule("The name of an attribute of <percents>", Quoted(attributeName), "\"_\" and a fish count");
      return;
    }
    const int n = Int::Parse(attributeName.substr(1));
    // Each count is above the one before it.
    const DataRule<int> countRule = Between(prevN + 1, MAX_FISH_COUNT);
    if (!countRule.Holds(n)) {
      ReportBrokenRule("The fish count of the attribute " + Quoted(attributeName) + " of <percents>", DataNumberText(n),
                       countRule.Words());
      return;
    }
    // Each percentage is below the one before it, the first below 100.
    const int value = ReadAttribute(percents, attributeName, Between(1, prevValue - 1));
    _percents.insert(_percents.end(), static_cast<size_t>(n - prevN), prevValue);
    prevN = n;
    prevValue = value;
  }
  _percents.push_back(prevValue);
}

std::string SamenessInfoDefinition::AcceptMessageWithReply(const std::string& message) {
  // A negative count (a stored one, passed on by a script) would index before the table.
  const int amount = CheckValue("the number of equal items owned", Int::Parse(message), AtLeast(0));
  const size_t index = std::min(static_cast<size_t>(amount), _percents.size() - 1);
  return Int::ToString(_percents[index]);
}
