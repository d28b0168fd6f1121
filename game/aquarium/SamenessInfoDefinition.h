// SamenessInfoDefinition: how much of its full value an item still brings when equal ones are owned.
#pragma once

#include <string>
#include <vector>

#include "gui/Definition.h"
#include "gui/MessageReceiver.h"

// The child "percents" holds attributes "_N" = P in document order, N growing from above 0 and P
// falling from below 100: from N equal items owned on, an item is worth P percent. The query is the
// number of equal items owned; the answer is that percentage, the last one for any larger count.
class SamenessInfoDefinition : public Definition, public MessageReceiver {
 public:
  explicit SamenessInfoDefinition(WeakObjectSmartPointer<XmlElement> xe);

  std::string AcceptMessageWithReply(const std::string& message) override;

  const std::vector<int>& GetPercents() const { return _percents; }

 private:
  std::vector<int> _percents;  // by the number of equal items owned; never empty
};
