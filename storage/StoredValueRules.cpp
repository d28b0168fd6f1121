// The rules of the stored variables: their words, the registry by name and pattern, and the refusal.
#include "storage/StoredValueRules.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "core/Bool.h"
#include "core/DataNumberText.h"
#include "core/DataReports.h"

namespace {

// The kinds as a rule names them, by PermanentValue::Type.
const char* const KIND_WORDS[] = {"an int", "a bool", "a float", "a string", "", "an xml element"};
// The kinds as a value of another kind than its rule's is shown: `the string "lots"`.
const char* const KIND_NAMES[] = {"int", "bool", "float", "string", "", "xml element"};
// An element only the engine's own code stores: no script can hand one to the storage.
const char* const XML_WORDS = "an xml element, which only the game stores";

// A pattern's placeholders, as StoredValueRules::Enter reads them.
const char NUMBER[] = "<n>";
constexpr std::size_t NUMBER_LENGTH = sizeof NUMBER - 1;
constexpr char ANY_TEXT = '*';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text writes a number that keeps the rule, in decimal digits without a sign or a leading zero.
bool IsNumberText(const std::string& text, const DataRule<int>& rule) {
  constexpr std::size_t INT_DIGITS = 10;
  if (text.empty() || text.size() > INT_DIGITS || (text[0] == '0' && text.size() > 1)) {
    return false;
  }
  long long number = 0;
  for (const char c : text) {
    if (!IsDigit(c)) {
      return false;
    }
    number = number * 10 + (c - '0');
  }
  return number <= INT_MAX && rule.Holds(static_cast<int>(number));
}

// What stands between a pattern's head and tail: one placeholder (most patterns), or more and text.
enum class Middle { NUMBER, ANY_TEXT, MORE };

// A pattern with the texts before its first placeholder and after its last, which every name that fits
// it starts and ends with: most names are told apart by these alone, and the rest of a pattern of one
// placeholder is told without a walk of the pattern.
struct PatternRule {
  std::string pattern;
  std::string head;
  std::string tail;
  Middle middle;
  StoredValueRule rule;

  bool IsFitBy(const std::string& name) const {
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
      return false;
    }
    switch (middle) {
      case Middle::ANY_TEXT:
        return true;
      case Middle::NUMBER:
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head.size()),
                           name.end() - static_cast<std::ptrdiff_t>(tail.size()), IsDigit);
      case Middle::MORE:
        break;
    }
    return StoredValueRules::Fits(name.c_str(), pattern.c_str());
  }
};

// The rules of one scope: names as they stand, and patterns in the order they were entered.
struct ScopeRules {
  std::unordered_map<std::string, StoredValueRule> names;
  std::vector<PatternRule> patterns;

  void Enter(const std::string& pattern, const StoredValueRule& rule) {
    const std::size_t first = std::min(pattern.find(NUMBER), pattern.find(ANY_TEXT));
    if (first == std::string::npos) {
      names.erase(pattern);
      names.emplace(pattern, rule);
      return;
    }
    for (PatternRule& entered : patterns) {
      if (entered.pattern == pattern) {
        entered.rule = rule;
        return;
      }
    }
    const std::size_t lastNumber = pattern.rfind(NUMBER);
    const std::size_t lastAny = pattern.rfind(ANY_TEXT);
    const std::size_t tailStart = std::max(lastNumber == std::string::npos ? 0 : lastNumber + NUMBER_LENGTH,
                                           lastAny == std::string::npos ? 0 : lastAny + 1);
    const std::string middle = pattern.substr(first, tailStart - first);
    const Middle kind = middle == NUMBER ? Middle::NUMBER : middle == "*" ? Middle::ANY_TEXT : Middle::MORE;
    patterns.push_back(PatternRule{pattern, pattern.substr(0, first), pattern.substr(tailStart), kind, rule});
  }

  const StoredValueRule* Find(const std::string& name) const {
    if (names.empty() && patterns.empty()) {
      return nullptr;
    }
    const auto i = names.find(name);
    if (i != names.end()) {
      return &i->second;
    }
    for (const PatternRule& entry : patterns) {
      if (entry.IsFitBy(name)) {
        return &entry.rule;
      }
    }
    return nullptr;
  }
};

// Built on first use, so that a registration made while other statics start finds them made.
ScopeRules& GlobalRules() {
  static ScopeRules rules;
  return rules;
}

ScopeRules& LocalRules() {
  static ScopeRules rules;
  return rules;
}

}  // namespace

StoredValueRule::StoredValueRule(PermanentValue::Type kind) : _kind(kind) {}

StoredValueRule StoredValueRule::OfKind(PermanentValue::Type kind) { return StoredValueRule(kind); }

StoredValueRule StoredValueRule::Int(const DataRule<int>& rule) {
  StoredValueRule stored(PermanentValue::INT_TYPE);
  stored._isRuled = true;
  stored._intRule = rule;
  return stored;
}

StoredValueRule StoredValueRule::Float(const DataRule<float>& rule) {
  StoredValueRule stored(PermanentValue::FLOAT_TYPE);
  stored._isRuled = true;
  stored._floatRule = rule;
  return stored;
}

StoredValueRule StoredValueRule::NumberText(const std::string& what, int low, int high) {
  StoredValueRule stored(PermanentValue::STRING_TYPE);
  stored._isNumberText = true;
  stored._intRule = Between(low, high);
  stored._numberWords = what + " from " + DataNumberText(low) + " to " + DataNumberText(high);
  return stored;
}

bool StoredValueRule::Holds(const std::string& value) const {
  if (_kind != PermanentValue::STRING_TYPE) {
    return false;
  }
  if (_isNumberText) {
    return IsNumberText(value, _intRule);
  }
  if (_words.empty()) {
    return true;
  }
  for (const char* word : _words) {
    if (value == word) {
      return true;
    }
  }
  return false;
}

std::string StoredValueRule::Words() const {
  if (_kind == PermanentValue::INT_TYPE && _isRuled) {
    return _intRule.Words();
  }
  if (_kind == PermanentValue::FLOAT_TYPE && _isRuled) {
    return _floatRule.Words();
  }
  return WordsForAnotherKind();
}

std::string StoredValueRule::WordsForAnotherKind() const {
  if (_kind == PermanentValue::XML_TYPE) {
    return XML_WORDS;
  }
  if (_isNumberText) {
    return _numberWords;
  }
  if (!_words.empty()) {
    return ChoiceWords(_words);
  }
  const std::string kind = KIND_WORDS[_kind];
  if (_kind == PermanentValue::INT_TYPE && _isRuled) {
    return kind + " " + _intRule.Words();
  }
  if (_kind == PermanentValue::FLOAT_TYPE && _isRuled) {
    return kind + " " + _floatRule.Words();
  }
  return kind;
}

void StoredValueRules::Enter(StoredScope scope, const std::string& pattern, const StoredValueRule& rule) {
  if (scope != StoredScope::LOCAL) {
    GlobalRules().Enter(pattern, rule);
  }
  if (scope != StoredScope::GLOBAL) {
    LocalRules().Enter(pattern, rule);
  }
}

void StoredValueRules::Clear() {
  GlobalRules() = ScopeRules();
  LocalRules() = ScopeRules();
}

template <>
const StoredValueRule* StoredValueRules::Find<Global>(const std::string& name) {
  return GlobalRules().Find(name);
}

template <>
const StoredValueRule* StoredValueRules::Find<Local>(const std::string& name) {
  return LocalRules().Find(name);
}

bool StoredValueRules::Fits(const char* name, const char* pattern) {
  for (;;) {
    if (std::strncmp(pattern, NUMBER, NUMBER_LENGTH) == 0) {
      // One digit or more, as many as leave a rest that fits the rest of the pattern.
      for (const char* rest = name; IsDigit(*rest);) {
        if (Fits(++rest, pattern + NUMBER_LENGTH)) {
          return true;
        }
      }
      return false;
    }
    if (*pattern == ANY_TEXT) {
      for (const char* rest = name; *rest != '\0';) {
        if (Fits(++rest, pattern + 1)) {
          return true;
        }
      }
      return false;
    }
    if (*pattern != *name) {
      return false;
    }
    if (*pattern == '\0') {
      return true;
    }
    ++pattern;
    ++name;
  }
}

void StoredValueRules::Refuse(const std::string& name, const StoredValueRule& rule, PermanentValue::Type kind,
                              const std::string& shown, const char* file, int line) {
  const bool isRulesKind = kind == rule.Kind();
  const std::string value =
      isRulesKind || kind == PermanentValue::XML_TYPE ? shown : "the " + std::string(KIND_NAMES[kind]) + " " + shown;
  ReportBadValue(name, value, isRulesKind ? rule.Words() : rule.WordsForAnotherKind(), file, line);
}

std::string StoredValueRules::Shown(int value) { return DataNumberText(value); }

std::string StoredValueRules::Shown(bool value) { return Bool::ToString(value); }

std::string StoredValueRules::Shown(float value) { return DataNumberText(value); }

std::string StoredValueRules::Shown(const std::string& value) { return Quoted(value); }

std::string StoredValueRules::Shown(const ObjectSmartPointer<XmlElement>&) {
  return KIND_WORDS[PermanentValue::XML_TYPE];
}
