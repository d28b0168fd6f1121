// StaticTextSpanOrLink: the run text check and the attribute parser.
#include "gui/StaticTextSpanOrLink.h"

#include "core/AssertionFailed.h"
#include "core/XmlUtil.h"

StaticTextSpanOrLink::StaticTextSpanOrLink(const std::string& xmlText) {
  Assert(xmlText != "");
  for (char character : xmlText) {
    unsigned char c = static_cast<unsigned char>(character);
    Assert(c >= 32);
  }
}

std::map<std::string, std::string> StaticTextSpanOrLink::ParseAttributes(const std::string& attributes) {
  std::map<std::string, std::string> map;
  std::string::const_iterator i = attributes.begin();
  while (i != attributes.end()) {
    Assert(*i == ' ');
    ++i;
    Assert(i != attributes.end());
    Assert(XmlUtil::IsFirstNameLetter(*i));
    std::string::const_iterator nameBegin = i;
    while (i != attributes.end() && XmlUtil::IsSecondNameLetter(*i)) {
      ++i;
    }
    std::string attributeName(nameBegin, i);
    Assert(i != attributes.end());
    Assert(*i == '=');
    ++i;
    Assert(i != attributes.end());
    Assert(*i == '\'' || *i == '"');
    const char quote = *i;
    ++i;
    std::string::const_iterator valueBegin = i;
    while (i != attributes.end() && *i != quote) {
      ++i;
    }
    Assert(i != attributes.end());
    std::string value(valueBegin, i);
    ++i;
    Assert(map.find(attributeName) == map.end());
    map[attributeName] = value;
  }
  return map;
}
