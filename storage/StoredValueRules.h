// StoredValueRules: what a stored variable that the game reads with a rule must hold, entered by the layers
// that read it, and checked whenever a value is stored under its name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/DataChecks.h"
#include "core/DataRule.h"
#include "storage/PermanentValue.h"
#include "storage/Variable.h"

// What one stored variable must hold: its kind, and for a number or a text what it must be besides. The
// words a rule borrows (a DataRule's, a table's) are literals that outlive it.
class StoredValueRule {
 public:
  // Any value of the kind: PermanentValue::INT_TYPE, BOOL_TYPE, FLOAT_TYPE, STRING_TYPE or XML_TYPE.
  static StoredValueRule OfKind(PermanentValue::Type kind);
  // An int or a float that keeps the rule.
  static StoredValueRule Int(const DataRule<int>& rule);
  static StoredValueRule Float(const DataRule<float>& rule);
  // A text that is one of the table's words.
  template <typename T, std::size_t N>
  static StoredValueRule Words(const DataWord<T> (&words)[N]) {
    StoredValueRule rule(PermanentValue::STRING_TYPE);
    rule._words = WordList(words);
    return rule;
  }
  // A text that writes a whole number from low to high in decimal digits, without a sign or a leading
  // zero; what: what the number is ("a scene's number", told as `a scene's number from 1 to 3`).
  static StoredValueRule NumberText(const std::string& what, int low, int high);

  PermanentValue::Type Kind() const { return _kind; }
  // Whether the value, of the parameter's kind, keeps the rule.
  bool Holds(int value) const { return _kind == PermanentValue::INT_TYPE && (!_isRuled || _intRule.Holds(value)); }
  bool Holds(float value) const {
    return _kind == PermanentValue::FLOAT_TYPE && (!_isRuled || _floatRule.Holds(value));
  }
  bool Holds(bool) const { return _kind == PermanentValue::BOOL_TYPE; }
  bool Holds(const std::string& value) const;
  bool Holds(const ObjectSmartPointer<XmlElement>&) const { return _kind == PermanentValue::XML_TYPE; }
  // What a value must be, after "it must be ": for one of the rule's kind ("0 or more", `"None", "Bought"
  // or "Upgraded"`), and for one of another kind, led by the kind where the words do not show it ("an int 0
  // or more", "a bool").
  std::string Words() const;
  std::string WordsForAnotherKind() const;

 private:
  explicit StoredValueRule(PermanentValue::Type kind);

  PermanentValue::Type _kind;
  bool _isRuled = false;  // a number's rule below applies
  DataRule<int> _intRule = AtLeast(0);
  DataRule<float> _floatRule = AtLeast(0.0f);
  std::vector<const char*> _words;  // a text's words; none: any text
  bool _isNumberText = false;       // a text must write a number that keeps _intRule
  std::string _numberWords;         // what such a text must be, in words
};

// The scopes a rule is entered for.
enum class StoredScope { GLOBAL, LOCAL, BOTH };

// The registry, filled at start by the layers above storage (each reads its own variables), consulted by
// PermanentStorage before it stores anything, whoever asks: a script's call or the engine's own code. A
// value that breaks its variable's rule is refused in words and not stored, so that nothing stored can
// stop a later start at the read that needs it; a variable that no rule names takes any value.
class StoredValueRules {
 public:
  // Enters rule for every variable of the scope whose name fits pattern: a name as it stands, or one where
  // "<n>" stands for a whole number (digits, as a tank's: "<n> Compressor") and "*" for any text of one
  // character or more ("* amount"). Entering a pattern again replaces its rule.
  static void Enter(StoredScope scope, const std::string& pattern, const StoredValueRule& rule);
  // Forgets every rule (the tests' way back to an empty registry).
  static void Clear();

  // The rule of the variable name in Scope (Global or Local): a name entered as it stands first, then the
  // first pattern entered that fits; null when none.
  template <class Scope>
  static const StoredValueRule* Find(const std::string& name);

  // Whether value may be stored under name in Scope; otherwise reports `The value "name" is V: it must
  // be R` (V the value, led by its kind when that is not the rule's: `the string "lots"`) and gives false.
  // T: int, bool, float, std::string or ObjectSmartPointer<XmlElement>.
  template <class Scope, class T>
  static bool Allows(const std::string& name, const T& value, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE()) {
    const StoredValueRule* rule = Find<Scope>(name);
    if (__builtin_expect(rule == nullptr || rule->Holds(value), 1)) {
      return true;
    }
    Refuse(name, *rule, KindOf(value), Shown(value), file, line);
    return false;
  }

  // Whether name fits pattern, as Enter reads a pattern.
  static bool Fits(const char* name, const char* pattern);

 private:
  [[gnu::cold]] static void Refuse(const std::string& name, const StoredValueRule& rule, PermanentValue::Type kind,
                                   const std::string& shown, const char* file, int line);

  static PermanentValue::Type KindOf(int) { return PermanentValue::INT_TYPE; }
  static PermanentValue::Type KindOf(bool) { return PermanentValue::BOOL_TYPE; }
  static PermanentValue::Type KindOf(float) { return PermanentValue::FLOAT_TYPE; }
  static PermanentValue::Type KindOf(const std::string&) { return PermanentValue::STRING_TYPE; }
  static PermanentValue::Type KindOf(const ObjectSmartPointer<XmlElement>&) { return PermanentValue::XML_TYPE; }
  // The value as a report shows it: a number as data writes it, a text in quotes.
  static std::string Shown(int value);
  static std::string Shown(bool value);
  static std::string Shown(float value);
  static std::string Shown(const std::string& value);
  static std::string Shown(const ObjectSmartPointer<XmlElement>& value);
};
