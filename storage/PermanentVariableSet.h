// PermanentVariableSet: the variables of one scope (the globals or one player), by name.
#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "core/DataRule.h"
#include "core/ReadingContext.h"
#include "storage/PermanentValue.h"

// Names compare byte by byte as unsigned characters (std::string's order); that is the order of
// every walk and so of the Variable elements in the storage file. No lookup here creates an
// entry except the setters (and the get-or-default forms, which store their default).
class PermanentVariableSet {
 public:
  typedef WeakObjectSmartPointer<PermanentValueListener> ListenerPointer;

  bool IsDefined(const std::string& name) const;
  void Undefine(const std::string& name);

  int GetInt(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  std::string GetString(const std::string& name) const;
  WeakObjectSmartPointer<XmlElement> GetXml(const std::string& name) const;

  void SetInt(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetString(const std::string& name, const std::string& value);
  void SetXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value);

  // The stored value; when the name is undefined the default is stored first.
  int GetIntOrDef(const std::string& name, int defaultValue);
  bool GetBoolOrDef(const std::string& name, bool defaultValue);
  float GetFloatOrDef(const std::string& name, float defaultValue);
  std::string GetStringOrDef(const std::string& name, const std::string& defaultValue);
  WeakObjectSmartPointer<XmlElement> GetXmlOrDef(const std::string& name,
                                                 const ObjectSmartPointer<XmlElement>& defaultValue);

  // The name must be defined.
  void AddListener(const std::string& name, const ListenerPointer& listener);
  void RemoveListener(const std::string& name, const ListenerPointer& listener);
  void ReleaseListeners();

  void MarkXmlVisited();

  // The typed forms behind the named accessors, for code written once for every kind. T is what a
  // read gives: int, bool, float, std::string or WeakObjectSmartPointer<XmlElement> (instantiated for
  // exactly those); a default is a T, or for XML the ObjectSmartPointer<XmlElement> to store.
  template <class T>
  T Get(const std::string& name) const;
  // mayStore, when given, is asked before a default is stored: a default it refuses (and tells) is not
  // stored, and T() is given back; so is a float default that is no finite number, told as Set tells it.
  template <class T, class D>
  T GetOrDef(const std::string& name, const D& defaultValue,
             bool (*mayStore)(const std::string& name, const D& value) = nullptr);
  // The checked read of a value the game cannot use outside a rule (a count, a price, a level number):
  // the value when it keeps the rule; otherwise the report of ReportUnusable and the rule's safe value.
  // T is int or float; file and line: the check's.
  template <class T>
  T Get(const std::string& name, const DataRule<T>& rule, const char* file = __builtin_FILE(),
        int line = __builtin_LINE()) const;
  // Reports the stored value of name as one the game cannot use, at the place of the save it was read
  // from (none for a value set while the game runs): `The value "name" is "12": it must be ` + rule.
  void ReportUnusable(const std::string& name, const std::string& rule, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) const;

  // Stores a value of the value's own kind. A float that is no finite number is reported and not stored:
  // its stored form would not read back, and the whole save with it.
  template <class T>
  void Set(const std::string& name, const T& value) {
    if (IsStorable(name, value)) {
      Store(name, PermanentValue(value));
    }
  }

  // Reads every child element (each a "Variable" of a new name) of the given element.
  void ReadFromXml(const WeakObjectSmartPointer<XmlElement>& setXml);
  // Appends one "Variable" per entry in name order, leaving out names beginning with "temp:".
  void WriteToXml(const WeakObjectSmartPointer<XmlElement>& setXml) const;

  // Whether a name is kept for the run only.
  static bool IsTemporaryName(const std::string& name);

  std::map<std::string, PermanentValue> _variables;

 private:
  // The element the set was read from, named when a variable asked for is not there: the save that
  // lacks it. NONE for a set made in memory.
  KeptPlace _readFrom = KeptPlace::NONE;

  const PermanentValue& Find(const std::string& name, const char* kind) const;
  // Whether the value is finite; another is reported, naming the variable (`The float "f" is inf: it
  // must be between -3.4e38 and 3.4e38`).
  static bool IsStorableFloat(const std::string& name, float value);
  // Whether a value, stored or a default, may be stored: a float only when it is finite, as above.
  template <class T>
  static bool IsStorable(const std::string& name, const T& value) {
    if constexpr (std::is_same<T, float>::value) {
      return IsStorableFloat(name, value);
    } else {
      static_cast<void>(name);
      static_cast<void>(value);
      return true;
    }
  }
  void Store(const std::string& name, const PermanentValue& value);
};
