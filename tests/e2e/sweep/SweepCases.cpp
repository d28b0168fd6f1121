// The sweep's cases: their names and groups, the numbers of an XML text, their kinds, the extremes put
// into them and the fixed part.
#include "SweepCases.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "SweepXml.h"

namespace sweep {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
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
  std::vector<NumberSite> sites;
  const Lines lines(text);
  for (const ScannedElement& element : ScanXml(text).elements) {
    const ScannedAttribute* typed = element.name == "Variable" ? element.Attribute("type") : nullptr;
    for (const ScannedAttribute& attribute : element.attributes) {
      if (IsNumber(attribute.value)) {
        NumberSite site;
        site.holder = element.holder;
        site.element = element.name;
        site.attribute = attribute.name;
        site.value = attribute.value;
        site.type = attribute.name == "value" && typed != nullptr ? typed->value : std::string();
        site.at = attribute.at;
        site.line = lines.At(attribute.at);
        site.tagLine = element.tagLine;
        site.tag = element.tag;
        sites.push_back(site);
      }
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

const char* FamilyWords(Family family) {
  switch (family) {
    case Family::NUMBER: return "numbers";
    case Family::SHAPE: return "shapes";
    case Family::TEXT: return "text formats";
    case Family::SCRIPT: return "script calls";
  }
  return "";
}

std::string Case::Name() const {
  std::string name = (inSave ? "save:" : "") + file + ":" + std::to_string(line);
  if (!element.empty()) {
    name += " " + element + (holder.empty() ? "" : "[" + holder + "]");
  }
  if (attribute.empty()) {
    return name + " " + label;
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

std::string Case::FixedGroup() const {
  if (family == Family::NUMBER) {
    return Folder() + '\n' + label;
  }
  const std::string named = std::string(FamilyWords(family)) + '\n';
  // A text format's label begins with its format ("font: int max"): the format is its group.
  if (family == Family::TEXT) {
    return named + label.substr(0, label.find(':'));
  }
  // A call's label may begin with the argument's place ("#2 nil"): its group is the kind of argument.
  const std::size_t place = label.compare(0, 1, "#") == 0 ? label.find(' ') : std::string::npos;
  return named + (place == std::string::npos ? label : label.substr(place + 1));
}

std::vector<Case> FixedPart(const std::vector<Case>& cases, std::uint32_t seed) {
  std::map<std::string, std::pair<std::uint32_t, std::size_t>> chosen;  // group: hash, case
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A number's choice hashes what it always has, so that the numbers' fixed part stays as it was.
    const std::string family = c.family == Family::NUMBER ? std::string() : std::string(FamilyWords(c.family)) + '\n';
    const std::uint32_t hash =
        Hash(family + c.file + '\n' + c.holder + '\n' + c.element + '\n' + c.attribute + '\n' + c.label, seed);
    const std::string group = c.FixedGroup();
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
