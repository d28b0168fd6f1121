// PermanentGlobalLocalVariable: a setting kept equal in the globals and the active player's set.
#pragma once

#include <string>

#include "storage/PermanentVariable.h"

// A player without a value of his own receives the global value; a player with one imposes it
// on the global value. Instances for bool and float.
template <class T>
class PermanentGlobalLocalVariable : public Variable<T> {
 public:
  // The global value must be defined when first read.
  explicit PermanentGlobalLocalVariable(std::string name);
  // The default applies to the global value only.
  PermanentGlobalLocalVariable(std::string name, T defaultValue);
  ~PermanentGlobalLocalVariable() noexcept(false) override;

  T GetValue() override;
  bool HasChanged() override;
  // The player's value first, then the global one.
  void SetValue(T value) override;

  std::string _name;
  ObjectSmartPointer<Variable<T>> _global;
  ObjectSmartPointer<Variable<T>> _local;

 private:
  // Replaces the local view by one whose default is the given global value, and reads it.
  T Resynchronise(T globalValue);
};

extern template class PermanentGlobalLocalVariable<bool>;
extern template class PermanentGlobalLocalVariable<float>;
