// The name check shared by the element and attribute name setters.
#include "core/XmlUtil.h"

#include "core/AssertOrReturn.h"

namespace XmlUtil {

void CheckName(const std::string& name) {
  std::string::const_iterator i = name.begin();
  // An empty name has no first letter to look at: while unwinding the check returns, and the walk
  // below would start past the end.
  AssertOrReturn(i != name.end(), );
  Assert(IsFirstNameLetter(*i));
  for (++i; i != name.end(); ++i) {
    Assert(IsSecondNameLetter(*i));
  }
}

std::string EscapeText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

}  // namespace XmlUtil
