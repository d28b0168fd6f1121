// UsingPointer: a weak holder that counts as one user of its texture, animation or listener while it holds it.
#pragma once

#include <cstdint>

#include "core/ObjectSmartPointer.h"

// T offers Acquire() and Release(); the holder never keeps the object alive: its owner does, and
// the holder must become null before the object dies.
template <class T>
class UsingPointer {
 public:
  UsingPointer() = default;
  UsingPointer(const WeakObjectSmartPointer<T>& pointer) : _pointer(pointer) {
    if (_pointer != NULL) {
      _pointer->Acquire();
    }
  }
  // A copy is one more user.
  UsingPointer(const UsingPointer& other) : UsingPointer(other._pointer) {}

  ~UsingPointer() noexcept(false) {
    if (_pointer != NULL) {
      _pointer->Release();
      _pointer = WeakObjectSmartPointer<T>();
    }
  }

  // Keeping the same object changes nothing; otherwise the old object is released before the new
  // one is acquired.
  UsingPointer& operator=(const WeakObjectSmartPointer<T>& pointer) {
    if (_pointer._object == pointer._object) {
      return *this;
    }
    WeakObjectSmartPointer<T> next(pointer);  // the source may be a member of what is released
    if (_pointer != NULL) {
      _pointer->Release();
    }
    _pointer = next;
    if (_pointer != NULL) {
      _pointer->Acquire();
    }
    return *this;
  }
  UsingPointer& operator=(const UsingPointer& other) { return *this = other._pointer; }

  // Every use of the held object goes through a copy of the weak pointer.
  WeakObjectSmartPointer<T> GetPointer() const {
    Assert(_pointer != NULL);
    return _pointer;
  }

  // A call on the held object, which must be there.
  T* operator->() const {
    Assert(_pointer != NULL);
    return _pointer._object;
  }

  // Holders compare with NULL only.
  bool operator==(const T* second) const {
    Assert(second == NULL);
    return _pointer._object == nullptr;
  }
  bool operator!=(const T* second) const {
    Assert(second == NULL);
    return _pointer._object != nullptr;
  }

  // By object address, as unsigned numbers, for ordered sets of holders.
  bool operator<(const UsingPointer& second) const {
    return reinterpret_cast<uintptr_t>(_pointer._object) < reinterpret_cast<uintptr_t>(second._pointer._object);
  }

  WeakObjectSmartPointer<T> _pointer;
};
