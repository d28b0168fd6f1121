// ReadVariable and Variable: the typed view interfaces, and the scope tags Global and Local.
#pragma once

#include "core/Object.h"

// A value that can be polled: GetValue yields it, HasChanged tells whether GetValue would now
// give something other than it gave last (true before the first GetValue).
template <class T>
class ReadVariable : public virtual Interface {
 public:
  virtual T GetValue() = 0;
  virtual bool HasChanged() = 0;
};

// A ReadVariable that also accepts a new value.
template <class T>
class Variable : public ReadVariable<T> {
 public:
  virtual void SetValue(T value) = 0;
};

// Scope tags of the stored variables: the global set, or the active player's set at each access.
class Global {};
class Local {};
