// The sweep's cases: the numbers of an XML text, their kinds, the extremes put into them and the fixed part.
#include "SweepCases.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace sweep {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == ':' || c == '-' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Moves at past the digits there; gives how many there were.
std::size_t SkipDigits(const std::string& text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
  }
  return at - start;
}

// Whether the text is a decimal number: a sign, digits with a point among or before them, and an exponent.
bool IsDecimal(const std::string& text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    ++at;
  }
  std::size_t digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += SkipDigits(text, at);
  }
  if (digits == 0) {
    return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
      ++at;
    }
    if (SkipDigits(text, at) == 0) {
      return false;
    }
  }
  return at == text.size();
}

// The number a value reads as (its decimal part); for comparisons of a case's value with the original.
double ValueOf(const std::string& text) { return std::strtod(text.substr(0, text.find('/')).c_str(), nullptr); }

// The 1-based line of every byte offset of a text.
class Lines {
 public:
  explicit Lines(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (text[at] == '\n') {
        _starts.push_back(at + 1);
      }
    }
  }
  int At(std::size_t offset) const {
    return static_cast<int>(std::upper_bound(_starts.begin(), _starts.end(), offset) - _starts.begin()) + 1;
  }

 private:
  std::vector<std::size_t> _starts;  // of the lines after the first
};

struct Attribute {
  std::string name, value;
  std::size_t at = 0;
};

// Reads the attributes of the start tag whose name ends at `at`, up to its '>'; at ends past it. False
// when the tag is not well formed; closed tells whether it ends in "/>".
bool ReadAttributes(const std::string& text, std::size_t& at, std::vector<Attribute>& attributes, bool& closed) {
  while (true) {
    while (at < text.size() && IsSpace(text[at])) {
      ++at;
    }
    if (at >= text.size()) {
      return false;
    }
    if (text.compare(at, 2, "/>") == 0 || text[at] == '>') {
      closed = text[at] == '/';
      at += closed ? 2 : 1;
      return true;
    }
    Attribute attribute;
    while (at < text.size() && IsNameChar(text[at])) {
      attribute.name += text[at++];
    }
    while (at < text.size() && IsSpace(text[at])) {
      ++at;
    }
    if (attribute.name.empty() || at >= text.size() || text[at] != '=') {
      return false;
    }
    ++at;
    while (at < text.size() && IsSpace(text[at])) {
      ++at;
    }
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
      return false;
    }
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::string::npos) {
      return false;
    }
    attribute.at = at + 1;
    attribute.value = text.substr(at + 1, end - at - 1);
    attributes.push_back(attribute);
    at = end + 1;
  }
}

// What stands open around a place of the text: an element, named by its name and its "name" attribute
// ("Player Zoe"), and the holder of what it holds.
struct Open {
  std::string title, holder;
};

// The value of the attribute of that name; empty when there is none.
std::string AttributeValue(const std::vector<Attribute>& attributes, const std::string& name) {
  for (const Attribute& attribute : attributes) {
    if (attribute.name == name) {
      return attribute.value;
    }
  }
  return std::string();
}

// The holder of a start tag's values: a <Variable>'s own, after its owner's element ("Player Zoe/Money"),
// or the one it stands in.
std::string HolderOf(const std::string& element, const std::vector<Attribute>& attributes,
                     const std::vector<Open>& open) {
  if (element == "Variable") {
    return (open.empty() ? std::string() : open.back().title) + "/" + AttributeValue(attributes, "name");
  }
  return open.empty() ? std::string() : open.back().holder;
}

// The markup that a start tag's '<' may begin instead, and what ends it.
const std::pair<const char*, const char*> SKIPPED[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};

}  // namespace

bool IsIntText(const std::string& value) {
  std::size_t at = value.empty() || (value[0] != '-' && value[0] != '+') ? 0 : 1;
  return SkipDigits(value, at) > 0 && at == value.size();
}

bool IsNumber(const std::string& value) {
  const std::size_t exact = value.find("/0x");
  if (exact == std::string::npos) {
    return IsDecimal(value);
  }
  const std::string bits = value.substr(exact + 3);
  return IsDecimal(value.substr(0, exact)) && !bits.empty() && bits.size() <= 8 &&
         bits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::vector<NumberSite> FindNumbers(const std::string& text) {
  const Lines lines(text);
  std::vector<NumberSite> sites;
  std::vector<Open> open;
  int tags = 0;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at)) {
    bool skipped = false;
    for (const auto& markup : SKIPPED) {
      if (text.compare(at, std::char_traits<char>::length(markup.first), markup.first) == 0) {
        const std::size_t end = text.find(markup.second, at);
        if (end == std::string::npos) {
          return sites;
        }
        at = end + std::char_traits<char>::length(markup.second);
        skipped = true;
        break;
      }
    }
    if (skipped) {
      continue;
    }
    if (text.compare(at, 2, "</") == 0) {
      if (!open.empty()) {
        open.pop_back();
      }
      at += 2;
      continue;
    }
    const std::size_t tagAt = at++;
    std::string name;
    while (at < text.size() && IsNameChar(text[at])) {
      name += text[at++];
    }
    std::vector<Attribute> attributes;
    bool closed = false;
    if (name.empty() || !ReadAttributes(text, at, attributes, closed)) {
      return sites;
    }
    ++tags;
    const std::string holder = HolderOf(name, attributes, open);
    const std::string type = name == "Variable" ? AttributeValue(attributes, "type") : std::string();
    for (const Attribute& attribute : attributes) {
      if (IsNumber(attribute.value)) {
        NumberSite site;
        site.holder = holder;
        site.element = name;
        site.attribute = attribute.name;
        site.value = attribute.value;
        site.type = attribute.name == "value" ? type : std::string();
        site.at = attribute.at;
        site.line = lines.At(attribute.at);
        site.tagLine = lines.At(tagAt);
        site.tag = tags;
        sites.push_back(site);
      }
    }
    if (!closed) {
      const std::string named = AttributeValue(attributes, "name");
      open.push_back({named.empty() ? name : name + " " + named, holder});
    }
  }
  return sites;
}

std::vector<Kind> KindsOf(const std::string& file, bool inSave, const std::vector<NumberSite>& sites) {
  std::vector<Kind> kinds;
  std::map<std::string, std::size_t> byKey;
  for (const NumberSite& site : sites) {
    const std::string key = site.holder + '\n' + site.element + '\n' + site.attribute;
    auto found = byKey.find(key);
    if (found == byKey.end()) {
      found = byKey.emplace(key, kinds.size()).first;
      Kind kind;
      kind.file = file;
      kind.inSave = inSave;
      kind.first = site;
      kinds.push_back(kind);
    }
    Kind& kind = kinds[found->second];
    ++kind.places;
    if (!IsIntText(site.value) || site.type == "float") {
      kind.type = NumberType::FLOAT;
    }
  }
  return kinds;
}

const std::vector<Extreme>& ExtremesOf(NumberType type) {
  static const std::vector<Extreme> INTS = {
      {"0", "0"}, {"-1", "-1"}, {"int max", "2147483647"}, {"int min", "-2147483648"}};
  static const std::vector<Extreme> FLOATS = {{"0", "0"},
                                              {"-1", "-1"},
                                              {"float max", "3.402823e+038/0x7F7FFFFF"},
                                              {"-float max", "-3.402823e+038/0xFF7FFFFF"},
                                              {"denormal", "1.401298e-045/0x00000001"},
                                              {"tiny", "0.000001"}};
  return type == NumberType::INT ? INTS : FLOATS;
}

std::string Case::Name() const {
  std::string name = (inSave ? "save:" : "") + file + ":" + std::to_string(line) + " " + element;
  if (!holder.empty()) {
    name += "[" + holder + "]";
  }
  return name + " " + (label == MIN_ABOVE_MAX ? value : attribute + "=" + value);
}

std::string Case::Folder() const {
  if (inSave) {
    return "save";
  }
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : file.substr(0, slash);
}

std::string Apply(const Case& sweepCase, const std::string& text) {
  std::vector<Edit> edits = sweepCase.edits;
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
  std::string changed = text;
  for (const Edit& edit : edits) {
    changed.replace(edit.at, edit.size, edit.value);
  }
  return changed;
}

namespace {

// A case of the site's kind, not yet given its value.
Case CaseAt(const std::string& file, bool inSave, const NumberSite& site) {
  Case made;
  made.file = file;
  made.inSave = inSave;
  made.holder = site.holder;
  made.element = site.element;
  made.attribute = site.attribute;
  made.line = site.line;
  made.tagLine = site.tagLine;
  made.original = site.value;
  return made;
}

// The name of the most that pairs with a least of that name ("minY": "maxY"); empty for no least.
std::string MostFor(const std::string& least) {
  for (const char* min : {"min", "Min"}) {
    const std::size_t at = least.find(min);
    if (at != std::string::npos) {
      return least.substr(0, at) + (min[0] == 'm' ? "max" : "Max") + least.substr(at + 3);
    }
  }
  return std::string();
}

// The least's value set above the most's: the two swapped, or, when they are equal, the most one
// above; false when the least stands above already or one above cannot be written plainly.
bool LeastAboveMost(const NumberSite& least, const NumberSite& most, std::string& leastValue,
                    std::string& mostValue) {
  const double a = ValueOf(least.value), b = ValueOf(most.value);
  if (a < b) {
    leastValue = most.value;
    mostValue = least.value;
    return true;
  }
  if (a > b) {
    return false;
  }
  char above[32];
  std::snprintf(above, sizeof(above), IsIntText(most.value) ? "%.0f" : "%.7g", b + 1.0);
  leastValue = above;
  mostValue = most.value;
  return std::string(above).find_first_of("eEn") == std::string::npos;
}

// The cases of the pairs of a least and a most in one start tag, one for each pair kind.
void AddPairs(const std::string& file, bool inSave, const std::vector<NumberSite>& sites, std::vector<Case>& cases) {
  std::map<std::string, bool> done;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const std::string mostName = MostFor(sites[i].attribute);
    const std::string key = sites[i].holder + '\n' + sites[i].element + '\n' + sites[i].attribute;
    if (mostName.empty() || done.count(key) == 1) {
      continue;
    }
    for (std::size_t j = 0; j < sites.size(); ++j) {
      std::string leastValue, mostValue;
      if (sites[j].tag != sites[i].tag || sites[j].attribute != mostName ||
          !LeastAboveMost(sites[i], sites[j], leastValue, mostValue)) {
        continue;
      }
      done[key] = true;
      Case made = CaseAt(file, inSave, sites[i]);
      made.original = sites[i].attribute + "=" + sites[i].value + " " + mostName + "=" + sites[j].value;
      made.value = sites[i].attribute + "=" + leastValue + " " + mostName + "=" + mostValue;
      made.label = MIN_ABOVE_MAX;
      made.edits = {{sites[i].at, sites[i].value.size(), leastValue}, {sites[j].at, sites[j].value.size(), mostValue}};
      cases.push_back(made);
    }
  }
}

// FNV-1a of the text, started from the seed.
std::uint32_t Hash(const std::string& text, std::uint32_t seed) {
  std::uint32_t hash = 2166136261u ^ seed;
  for (const char c : text) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

}  // namespace

std::vector<Case> CasesOf(const std::string& file, bool inSave, const std::string& text, std::vector<Kind>* kinds) {
  const std::vector<NumberSite> sites = FindNumbers(text);
  const std::vector<Kind> found = KindsOf(file, inSave, sites);
  std::vector<Case> cases;
  for (const Kind& kind : found) {
    for (const Extreme& extreme : ExtremesOf(kind.type)) {
      if (ValueOf(extreme.text) == ValueOf(kind.first.value)) {
        continue;
      }
      Case made = CaseAt(file, inSave, kind.first);
      made.value = extreme.text;
      made.label = extreme.label;
      made.edits = {{kind.first.at, kind.first.value.size(), extreme.text}};
      cases.push_back(made);
    }
  }
  AddPairs(file, inSave, sites, cases);
  if (kinds != nullptr) {
    kinds->insert(kinds->end(), found.begin(), found.end());
  }
  return cases;
}

std::vector<Case> FixedPart(const std::vector<Case>& cases, std::uint32_t seed) {
  std::map<std::string, std::pair<std::uint32_t, std::size_t>> chosen;  // folder and label: hash, case
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::uint32_t hash =
        Hash(c.file + '\n' + c.holder + '\n' + c.element + '\n' + c.attribute + '\n' + c.label, seed);
    const std::string group = c.Folder() + '\n' + c.label;
    const auto found = chosen.find(group);
    if (found == chosen.end() || hash < found->second.first) {
      chosen[group] = {hash, i};
    }
  }
  std::vector<std::size_t> indexes;
  for (const auto& group : chosen) {
    indexes.push_back(group.second.second);
  }
  std::sort(indexes.begin(), indexes.end());
  std::vector<Case> part;
  for (const std::size_t index : indexes) {
    part.push_back(cases[index]);
  }
  return part;
}

}  // namespace sweep
