// The sweep's reading of an XML text: its elements, their tags' bytes and lines, and their holders.
#include "SweepXml.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sweep {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':' || c == '-' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

void SkipSpace(const std::string& text, std::size_t& at) {
  while (at < text.size() && IsSpace(text[at])) {
    ++at;
  }
}

// Reads one attribute at `at`, which stands on its name; at ends past its closing quote. False when it is
// not "name = 'value'".
bool ReadAttribute(const std::string& text, std::size_t& at, ScannedAttribute& attribute) {
  attribute.nameAt = at;
  while (at < text.size() && IsNameChar(text[at])) {
    attribute.name += text[at++];
  }
  SkipSpace(text, at);
  if (attribute.name.empty() || at >= text.size() || text[at] != '=') {
    return false;
  }
  ++at;
  SkipSpace(text, at);
  if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
    return false;
  }
  const std::size_t end = text.find(text[at], at + 1);
  if (end == std::string::npos) {
    return false;
  }
  attribute.at = at + 1;
  attribute.value = text.substr(at + 1, end - at - 1);
  at = end + 1;
  return true;
}

// Reads the attributes of the start tag whose name ends at `at`, up to its '>'; at ends past it. False
// when the tag is not well formed.
bool ReadAttributes(const std::string& text, std::size_t& at, ScannedElement& element) {
  while (true) {
    SkipSpace(text, at);
    if (at >= text.size()) {
      return false;
    }
    if (text.compare(at, 2, "/>") == 0 || text[at] == '>') {
      element.closed = text[at] == '/';
      at += element.closed ? 2 : 1;
      return true;
    }
    ScannedAttribute attribute;
    if (!ReadAttribute(text, at, attribute)) {
      return false;
    }
    element.attributes.push_back(attribute);
  }
}

// An element's title: its name and its "name" attribute ("Player Zoe").
std::string TitleOf(const ScannedElement& element) {
  const ScannedAttribute* named = element.Attribute("name");
  return named == nullptr || named->value.empty() ? element.name : element.name + " " + named->value;
}

// The holder of an element's values: a <Variable>'s own, after its owner's title ("Player Zoe/Money"),
// or the one it stands in.
std::string HolderOf(const ScannedElement& element, const std::vector<ScannedElement>& elements) {
  const ScannedElement* parent = element.parent < 0 ? nullptr : &elements[element.parent];
  if (element.name == "Variable") {
    const ScannedAttribute* named = element.Attribute("name");
    return (parent == nullptr ? std::string() : TitleOf(*parent)) + "/" + (named == nullptr ? "" : named->value);
  }
  return parent == nullptr ? std::string() : parent->holder;
}

// The markup that a '<' may begin instead of a tag, and what ends it.
const std::pair<const char*, const char*> SKIPPED[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};

// Moves at past the markup that begins there; false when none does, or when it never ends (at is then
// the text's end).
bool SkipMarkup(const std::string& text, std::size_t& at) {
  for (const auto& markup : SKIPPED) {
    if (text.compare(at, std::char_traits<char>::length(markup.first), markup.first) == 0) {
      const std::size_t end = text.find(markup.second, at);
      at = end == std::string::npos ? text.size() : end + std::char_traits<char>::length(markup.second);
      return true;
    }
  }
  return false;
}

}  // namespace

Lines::Lines(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\n') {
      _starts.push_back(at + 1);
    }
  }
}

int Lines::At(std::size_t offset) const {
  return static_cast<int>(std::upper_bound(_starts.begin(), _starts.end(), offset) - _starts.begin()) + 1;
}

const ScannedAttribute* ScannedElement::Attribute(const std::string& attributeName) const {
  for (const ScannedAttribute& attribute : attributes) {
    if (attribute.name == attributeName) {
      return &attribute;
    }
  }
  return nullptr;
}

ScannedXml ScanXml(const std::string& text) {
  const Lines lines(text);
  ScannedXml scanned;
  std::vector<int> open;  // the elements whose end tag has not come
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    if (SkipMarkup(text, at)) {
      continue;
    }
    if (text.compare(at, 2, "</") == 0) {
      const std::size_t end = text.find('>', at);
      if (open.empty() || end == std::string::npos) {
        scanned.complete = false;
        return scanned;
      }
      ScannedElement& closing = scanned.elements[open.back()];
      closing.endTagAt = at;
      closing.end = end + 1;
      open.pop_back();
      at = end + 1;
      continue;
    }
    ScannedElement element;
    element.tagAt = at++;
    while (at < text.size() && IsNameChar(text[at])) {
      element.name += text[at++];
    }
    element.nameEnd = at;
    if (element.name.empty() || !ReadAttributes(text, at, element)) {
      scanned.complete = false;
      return scanned;
    }
    element.parent = open.empty() ? -1 : open.back();
    element.tag = static_cast<int>(scanned.elements.size()) + 1;
    element.tagEnd = element.endTagAt = element.end = at;
    element.tagLine = lines.At(element.tagAt);
    element.tagEndLine = lines.At(at - 1);
    element.holder = HolderOf(element, scanned.elements);
    scanned.elements.push_back(element);
    if (!element.closed) {
      open.push_back(static_cast<int>(scanned.elements.size()) - 1);
    }
  }
  scanned.complete = open.empty();
  return scanned;
}

}  // namespace sweep
