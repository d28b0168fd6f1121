// StaticTextSpanOrLink: the run text check and the attribute parser.
#include "gui/StaticTextSpanOrLink.h"

#include "core/AssertionFailed.h"
#include "core/DataReports.h"
#include "core/XmlUtil.h"

namespace {

// What an attribute text that does not read as ' name="value"' pairs is told.
void ReportAttributeText(const std::string& attributes) {
  ReportError("The attributes " + Quoted(attributes) +
              " of a span or link do not read as name='value' pairs, each after one space");
}

}  // namespace

// The text is only checked here and not kept. The first control character ends the check, so a
// text with several gets one report.
StaticTextSpanOrLink::StaticTextSpanOrLink(const std::string& xmlText) {
  if (xmlText.empty()) {
    ReportHasNo("A span or link of a text line", "text");
  }
  for (char character : xmlText) {
    // Where char is signed, a byte above 127 would be negative, and every non-ASCII letter in
    // UTF-8 would count as a control character.
    unsigned char c = static_cast<unsigned char>(character);
    if (c < 32) {
      ReportError("The text " + Quoted(xmlText) + " holds a control character (code " + std::to_string(c) + ")");
      return;
    }
  }
}

std::map<std::string, std::string> StaticTextSpanOrLink::ParseAttributes(const std::string& attributes) {
  std::map<std::string, std::string> map;
  std::string::const_iterator i = attributes.begin();
  while (i != attributes.end()) {
    // The end is tested before the next character is read, so a lone trailing space is reported.
    if (*i != ' ' || i + 1 == attributes.end() || !XmlUtil::IsFirstNameLetter(*(i + 1))) {
      ReportAttributeText(attributes);
      return map;
    }
    ++i;
    std::string::const_iterator nameBegin = i;
    while (i != attributes.end() && XmlUtil::IsSecondNameLetter(*i)) {
      ++i;
    }
    std::string attributeName(nameBegin, i);
    if (i == attributes.end() || *i != '=' || i + 1 == attributes.end() || (*(i + 1) != '\'' && *(i + 1) != '"')) {
      ReportAttributeText(attributes);
      return map;
    }
    ++i;
    // The quote that opens a value must close it, so the other kind may stand inside: title="it's"
    // gives it's. The value is taken as written, with no entity decoded.
    const char quote = *i;
    ++i;
    std::string::const_iterator valueBegin = i;
    while (i != attributes.end() && *i != quote) {
      ++i;
    }
    if (i == attributes.end()) {
      ReportAttributeText(attributes);
      return map;
    }
    std::string value(valueBegin, i);
    ++i;
    // The first value stays in the map. After a report the map holds the pairs read before the
    // fault.
    if (map.find(attributeName) != map.end()) {
      ReportUsedTwice("Attribute", attributeName, "in the attributes " + Quoted(attributes) + " of a span or link");
      return map;
    }
    map[attributeName] = value;
  }
  return map;
}
