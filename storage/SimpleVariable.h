// SimpleVariable: a Variable kept in memory with a changed flag, for values that are not stored.
#pragma once

#include <string>

#include "storage/Variable.h"

// Changed at construction and after a SetValue that changed the value; unchanged after GetValue.
template <class T>
class SimpleVariable : public Variable<T> {
 public:
  explicit SimpleVariable(T value) : _value(value), _hasChanged(true) {}

  T GetValue() override {
    _hasChanged = false;
    return _value;
  }

  bool HasChanged() override { return _hasChanged; }

  // An equal value (exact for float, by content for text) changes nothing.
  void SetValue(T value) override {
    if (!(value == _value)) {
      _value = value;
      _hasChanged = true;
    }
  }

  T _value;
  bool _hasChanged;
};

extern template class SimpleVariable<int>;
extern template class SimpleVariable<float>;
extern template class SimpleVariable<std::string>;
