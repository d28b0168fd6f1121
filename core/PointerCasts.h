// Type tests and casts of hard and weak pointers, and their ordering by object address.
#pragma once

#include <cstdint>

#include "core/AssertOrReturn.h"
#include "core/ObjectSmartPointer.h"

template <class T>
template <class U>
bool ObjectSmartPointerBase<T>::InstanceOf() const {
  if (_object == nullptr) {
    return true;
  }
  // Reported while unwinding, a gone object is no instance of anything.
  AssertOrReturn(_info != NULL, false);
  AssertOrReturn(_info->_hardLinkCount >= 0, false);
  ObjectPart()->CheckState();
  return dynamic_cast<U*>(_object) != nullptr;
}

template <class T>
template <class U>
WeakObjectSmartPointer<U> WeakObjectSmartPointer<T>::DynamicCast() const {
  if (this->_object == nullptr) {
    return WeakObjectSmartPointer<U>();
  }
  LinkInfo* const _info = this->_info;  // the checks read as the member's
  // Reported while unwinding, a gone object casts to null.
  AssertOrReturn(_info != NULL, WeakObjectSmartPointer<U>());
  AssertOrReturn(_info->_hardLinkCount >= 0, WeakObjectSmartPointer<U>());
  this->ObjectPart()->CheckState();
  U* object = dynamic_cast<U*>(this->_object);
  Assert(object != NULL);
  return WeakObjectSmartPointer<U>(object);
}

template <class T>
template <class U>
ObjectSmartPointer<U> ObjectSmartPointer<T>::DynamicCast() const {
  if (this->_object == nullptr) {
    return ObjectSmartPointer<U>();
  }
  U* object = dynamic_cast<U*>(this->_object);
  // Reported while unwinding, a failed cast gives null.
  AssertOrReturn(object != NULL, ObjectSmartPointer<U>());
  LinkInfo* const _info = this->_info;  // the checks read as the member's
  AssertOrReturn(_info != NULL, ObjectSmartPointer<U>());
  int prevHardLinkCount = _info->_hardLinkCount;
  Assert(prevHardLinkCount > 0);
  // Borrow the from-new constructor, whose rule is that no hard pointer holds the object yet; the
  // count never reaches 0 on the way, so the object cannot be deleted here.
  _info->_hardLinkCount = 0;
  ObjectSmartPointer<U> temporary(object);
  Assert(_info->_hardLinkCount == 1);
  _info->_hardLinkCount += prevHardLinkCount;
  Assert(_info->_hardLinkCount > 0);
  return temporary;
}

// Pointers order by the address of their object part, as unsigned numbers, for ordered containers;
// a raw pointer converts to a weak one, so such a container can be searched with it.
template <class T, class U>
bool operator<(const ObjectSmartPointerBase<T>& first, const ObjectSmartPointerBase<U>& second) {
  return reinterpret_cast<uintptr_t>(first._object) < reinterpret_cast<uintptr_t>(second._object);
}
