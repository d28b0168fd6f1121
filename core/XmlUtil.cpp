// The name check shared by the element and attribute name setters.
#include "core/XmlUtil.h"

#include "core/AssertionFailed.h"

namespace XmlUtil {

void CheckName(const std::string& name) {
  std::string::const_iterator i = name.begin();
  Assert(i != name.end());
  Assert(IsFirstNameLetter(*i));
  for (++i; i != name.end(); ++i) {
    Assert(IsSecondNameLetter(*i));
  }
}

}  // namespace XmlUtil
