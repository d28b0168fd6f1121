// The re-synchronisation of mirrored global and per-player settings.
#include "storage/PermanentGlobalLocalVariable.h"

template <class T>
PermanentGlobalLocalVariable<T>::PermanentGlobalLocalVariable(std::string name)
    : _name(std::move(name)),
      _global(new PermanentVariable<Global, T>(_name)),
      _local(new PermanentVariable<Local, T>(_name)) {}

template <class T>
PermanentGlobalLocalVariable<T>::PermanentGlobalLocalVariable(std::string name, T defaultValue)
    : _name(std::move(name)),
      _global(new PermanentVariableOrDef<Global, T>(_name, defaultValue)),
      _local(new PermanentVariable<Local, T>(_name)) {}

template <class T>
PermanentGlobalLocalVariable<T>::~PermanentGlobalLocalVariable() noexcept(false) {
  _local = ObjectSmartPointer<Variable<T>>();
  _global = ObjectSmartPointer<Variable<T>>();
}

template <class T>
bool PermanentGlobalLocalVariable<T>::HasChanged() {
  if (_global->HasChanged()) {
    return true;
  }
  return _local->HasChanged();
}

template <class T>
void PermanentGlobalLocalVariable<T>::SetValue(T value) {
  _local->SetValue(value);
  _global->SetValue(value);
}

template <class T>
T PermanentGlobalLocalVariable<T>::Resynchronise(T globalValue) {
  _local = ObjectSmartPointer<Variable<T>>(new PermanentVariableOrDef<Local, T>(_name, globalValue));
  return _local->GetValue();
}

template <class T>
T PermanentGlobalLocalVariable<T>::GetValue() {
  if (!HasChanged()) {
    return _local->GetValue();
  }
  T globalValue = _global->GetValue();
  T localValue = Resynchronise(globalValue);
  if (localValue == globalValue) {
    return localValue;
  }
  // The player's own value wins.
  _global->SetValue(localValue);
  globalValue = _global->GetValue();
  localValue = Resynchronise(globalValue);
  Assert(localValue == globalValue);
  return localValue;
}

template class PermanentGlobalLocalVariable<bool>;
template class PermanentGlobalLocalVariable<float>;
