// The re-synchronisation of mirrored global and per-player settings.
#include "storage/PermanentGlobalLocalVariable.h"

// Keeps the global and the player's value of one name equal by settling differences on read. While
// neither view reports a change, GetValue returns the local value; otherwise it rebuilds the local
// view around the current global value and copies a differing local value back. The ruled variant
// brings its own views, which the shared steps reach through LocalView.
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
ObjectSmartPointer<Variable<T>> PermanentGlobalLocalVariable<T>::LocalView(T globalValue) {
  return ObjectSmartPointer<Variable<T>>(new PermanentVariableOrDef<Local, T>(_name, globalValue));
}

template <class T>
T PermanentGlobalLocalVariable<T>::Resynchronise(T globalValue) {
  // A view's default is given at construction, so a new global value needs a new view.
  _local = LocalView(globalValue);
  return _local->GetValue();
}

template <class T>
T PermanentGlobalLocalVariable<T>::GetValue() {
  if (!HasChanged()) {
    return _local->GetValue();
  }
  T globalValue = _global->GetValue();
  T localValue = Resynchronise(globalValue);
  // With global 0.5 and no local value, the view yields 0.5 and both match; with local 0.8, the
  // global becomes 0.8 below.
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

RuledPermanentGlobalLocalVariable::RuledPermanentGlobalLocalVariable(std::string name, const DataRule<float>& rule)
    : PermanentGlobalLocalVariable<float>(std::move(name)), _rule(rule) {
  // Replaces the plain views that the base constructor has just made.
  _global = ObjectSmartPointer<Variable<float>>(new RuledPermanentVariable<Global, float>(_name, _rule));
  _local = ObjectSmartPointer<Variable<float>>(new RuledPermanentVariable<Local, float>(_name, _rule));
}

// Without this override the first resynchronisation would swap the ruled local view for a plain
// one.
ObjectSmartPointer<Variable<float>> RuledPermanentGlobalLocalVariable::LocalView(float globalValue) {
  return ObjectSmartPointer<Variable<float>>(new RuledPermanentVariableOrDef<Local, float>(_name, globalValue, _rule));
}
