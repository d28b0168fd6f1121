// PermanentGlobalLocalVariable and RuledPermanentGlobalLocalVariable: a setting kept equal in the globals and
// the active player's set.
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

 protected:
  // The view of the player's value that stores globalValue on the first read when he has none.
  virtual ObjectSmartPointer<Variable<T>> LocalView(T globalValue);

 private:
  // Replaces the local view by one whose default is the given global value, and reads it.
  T Resynchronise(T globalValue);
};

// A float setting whose stored values, the global one and the player's, keep a rule (a volume, 0 to 1): a
// value that breaks it is told at its place in the save, as RuledPermanentVariable tells it.
class RuledPermanentGlobalLocalVariable : public PermanentGlobalLocalVariable<float> {
 public:
  // The rule's words, if any, are literals: the views keep the rule.
  RuledPermanentGlobalLocalVariable(std::string name, const DataRule<float>& rule);

 protected:
  ObjectSmartPointer<Variable<float>> LocalView(float globalValue) override;

 private:
  DataRule<float> _rule;
};

extern template class PermanentGlobalLocalVariable<bool>;
extern template class PermanentGlobalLocalVariable<float>;
