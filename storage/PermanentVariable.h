// CommonPermanentVariable, PermanentVariable and PermanentVariableOrDef: cached views of one stored value.
#pragma once

#include <string>

#include "storage/PermanentStorage.h"
#include "storage/PermanentValueListener.h"
#include "storage/Variable.h"

// A view of the stored value _name in Scope (Global, or Local: the active player at each access).
// While _isCachedValueValid, the view holds exactly one listener reference in that stored value,
// and GetValue/HasChanged answer without touching the storage. Replacing or undefining the value,
// a player switch (Local) and unloading drop the reference, and with it the cache.
template <class Scope, class T>
class CommonPermanentVariable : public Variable<T>, public PermanentValueListener {
 public:
  explicit CommonPermanentVariable(std::string name)
      : _name(std::move(name)), _cachedValue(), _isCachedValueValid(false), _hasCachedValue(false) {}

  ~CommonPermanentVariable() noexcept(false) override {
    if (_isCachedValueValid) {
      PermanentStorage::RemoveListener<Scope>(_name, ListenerPart());
      Assert(!_isCachedValueValid);
    }
  }

  T GetValue() override {
    if (_isCachedValueValid) {
      return _cachedValue;
    }
    T value = ReadStoredValue();
    _cachedValue = value;
    _hasCachedValue = true;
    Register();
    Assert(_isCachedValueValid);
    return _cachedValue;
  }

  // A replacement by an equal value is no change; a differing value leaves the cache stale, so
  // that every further call reads again and answers true until GetValue.
  bool HasChanged() override {
    if (_isCachedValueValid) {
      return false;
    }
    if (!_hasCachedValue) {
      return true;
    }
    T value = ReadStoredValue();
    if (!(value == _cachedValue)) {
      return true;
    }
    Register();
    return false;
  }

  // Writes unless the cache is valid and equal; the write releases this view's own reference.
  void SetValue(T value) override {
    if (_isCachedValueValid && value == _cachedValue) {
      return;
    }
    WriteStoredValue(value);
    Assert(!_isCachedValueValid);
  }

  void OnValueChanged() override { _isCachedValueValid = false; }

  virtual T ReadStoredValue() = 0;
  virtual void WriteStoredValue(T value) = 0;

  std::string _name;
  T _cachedValue;
  bool _isCachedValueValid;
  bool _hasCachedValue;

 private:
  WeakObjectSmartPointer<PermanentValueListener> ListenerPart() {
    return WeakObjectSmartPointer<PermanentValueListener>(static_cast<PermanentValueListener*>(this));
  }

  void Register() {
    PermanentStorage::AddListener<Scope>(_name, ListenerPart());
    _isCachedValueValid = true;
  }
};

// A view of a stored value that must exist.
template <class Scope, class T>
class PermanentVariable : public CommonPermanentVariable<Scope, T> {
 public:
  explicit PermanentVariable(std::string name) : CommonPermanentVariable<Scope, T>(std::move(name)) {}

  T ReadStoredValue() override { return PermanentStorage::Get<Scope, T>(this->_name); }
  void WriteStoredValue(T value) override { PermanentStorage::Set<Scope, T>(this->_name, value); }
};

// A view of a stored value that must exist and keep a rule (T int or float): a value that breaks it is
// reported as PermanentStorage's checked read reports it, naming the variable and its place in the save.
template <class Scope, class T>
class RuledPermanentVariable : public PermanentVariable<Scope, T> {
 public:
  // The rule's words, if any, are literals: the view keeps the rule.
  RuledPermanentVariable(std::string name, const DataRule<T>& rule)
      : PermanentVariable<Scope, T>(std::move(name)), _rule(rule) {}

  T ReadStoredValue() override { return PermanentStorage::Get<Scope, T>(this->_name, _rule); }

  DataRule<T> _rule;
};

// A view that stores its default on the first read of an undefined name.
template <class Scope, class T>
class PermanentVariableOrDef : public CommonPermanentVariable<Scope, T> {
 public:
  PermanentVariableOrDef(std::string name, T defaultValue)
      : CommonPermanentVariable<Scope, T>(std::move(name)), _defaultValue(defaultValue) {}

  T ReadStoredValue() override { return PermanentStorage::GetOrDef<Scope, T>(this->_name, _defaultValue); }
  void WriteStoredValue(T value) override { PermanentStorage::Set<Scope, T>(this->_name, value); }

  T _defaultValue;
};

// A view that stores its default on the first read of an undefined name and checks every read against a
// rule (T int or float), as RuledPermanentVariable does.
template <class Scope, class T>
class RuledPermanentVariableOrDef : public PermanentVariableOrDef<Scope, T> {
 public:
  // The rule's words, if any, are literals: the view keeps the rule.
  RuledPermanentVariableOrDef(std::string name, T defaultValue, const DataRule<T>& rule)
      : PermanentVariableOrDef<Scope, T>(std::move(name), defaultValue), _rule(rule) {}

  T ReadStoredValue() override {
    return PermanentStorage::GetOrDef<Scope, T>(this->_name, this->_defaultValue, _rule);
  }

  DataRule<T> _rule;
};

// The explicit instances: every view class for both scopes and the four kinds; prefix is
// "extern" for the declarations here and empty for the definitions.
#define QUENBOR_PERMANENT_VIEWS(prefix, Kind, Scope) \
  prefix template class Kind<Scope, bool>;           \
  prefix template class Kind<Scope, int>;            \
  prefix template class Kind<Scope, float>;          \
  prefix template class Kind<Scope, std::string>;
#define QUENBOR_ALL_PERMANENT_VIEWS(prefix)                         \
  QUENBOR_PERMANENT_VIEWS(prefix, CommonPermanentVariable, Global) \
  QUENBOR_PERMANENT_VIEWS(prefix, CommonPermanentVariable, Local)  \
  QUENBOR_PERMANENT_VIEWS(prefix, PermanentVariable, Global)       \
  QUENBOR_PERMANENT_VIEWS(prefix, PermanentVariable, Local)        \
  QUENBOR_PERMANENT_VIEWS(prefix, PermanentVariableOrDef, Global)  \
  QUENBOR_PERMANENT_VIEWS(prefix, PermanentVariableOrDef, Local)
QUENBOR_ALL_PERMANENT_VIEWS(extern)
