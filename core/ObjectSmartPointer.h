// Hard (owning) and weak pointers to engine objects, counting in the object's one LinkInfo.
#pragma once

#include <cstdint>

#include "core/AssertOrReturn.h"
#include "core/FailureContext.h"
#include "core/Object.h"

template <class T>
class ObjectSmartPointer;
template <class T>
class WeakObjectSmartPointer;

// The part common to hard and weak pointers: the object and its link record, both null or both set.
template <class T>
class ObjectSmartPointerBase {
 public:
  // Checked access: fails on a null pointer and on a weak pointer whose object died.
  T* operator->() const {
    Assert(_object != NULL);
    Assert(_info != NULL);
    Assert(_info->_hardLinkCount >= 0);
    ObjectPart()->CheckState();
    return _object;
  }

  // Pointers are compared with NULL only.
  bool operator==(const T* second) const {
    Assert(second == NULL);
    return _object == nullptr;
  }
  bool operator!=(const T* second) const {
    Assert(second == NULL);
    return _object != nullptr;
  }

  // Whether the object is a U; a null pointer is an instance of every class.
  template <class U>
  bool InstanceOf() const;

 protected:
  ObjectSmartPointerBase() : _object(nullptr), _info(nullptr) {}
  ObjectSmartPointerBase(const ObjectSmartPointerBase&) = default;
  ObjectSmartPointerBase& operator=(const ObjectSmartPointerBase&) = default;
  ~ObjectSmartPointerBase() = default;

  const Object* ObjectPart() const { return static_cast<const Object*>(_object); }

 public:
  T* _object;       // the object as its static type; null for a null pointer
  LinkInfo* _info;  // the object's link record; null for a null pointer
};

// The owning pointer: the object lives while at least one hard pointer holds it.
template <class T>
class ObjectSmartPointer : public ObjectSmartPointerBase<T> {
  using Base = ObjectSmartPointerBase<T>;

 public:
  // Named here so that a check spells a field as its report shows it, without this->.
  using Base::_object;
  using Base::_info;

  // Takes ownership of an object that no hard pointer holds yet (right after new).
  explicit ObjectSmartPointer(T* object = nullptr) {
    if (object == nullptr) {
      return;
    }
    static_cast<const Object*>(object)->CheckState();
    this->_object = object;
    this->_info = static_cast<const Object*>(object)->_linkInfo;
    Assert(_info != NULL);
    Assert(_info->_hardLinkCount == 0);
    ++this->_info->_hardLinkCount;
    Assert(_info->_hardLinkCount > 0);
  }

  ObjectSmartPointer(const ObjectSmartPointer& copy) : Base() { CopyFrom(copy); }

  template <class U>
  ObjectSmartPointer(const ObjectSmartPointer<U>& copy) : Base() {
    CopyFrom(copy);
  }

  ~ObjectSmartPointer() noexcept(false) { Release(); }

  ObjectSmartPointer& operator=(const ObjectSmartPointer& copy) {
    if (this->_object != copy._object) {
      Assert(_info != copy._info);
      // Copy the source before the release: it may live inside the object about to die. The copy's
      // link then passes to this pointer, so the new record is counted once.
      ObjectSmartPointer keep(copy);
      Release();
      this->_object = keep._object;
      this->_info = keep._info;
      keep._object = nullptr;
      keep._info = nullptr;
    } else {
      Assert(_info == copy._info);
    }
    return *this;
  }

  template <class U>
  ObjectSmartPointer<U> DynamicCast() const;

 private:
  template <class U>
  void CopyFrom(const ObjectSmartPointer<U>& copy) {
    if (copy._object == nullptr) {
      Assert(copy._info == NULL);
      return;
    }
    Assert(copy._info != NULL);
    Assert(copy._info->_hardLinkCount >= 0);
    this->_object = copy._object;
    this->_info = copy._info;
    ++this->_info->_hardLinkCount;
    Assert(_info->_hardLinkCount > 0);
  }

  void Release() {
    if (this->_object == nullptr) {
      Assert(_info == NULL);
      return;
    }
    // Reported while unwinding, a broken count returns: deleting now could free an object still held.
    AssertOrReturn(_info != NULL, );
    AssertOrReturn(_info->_hardLinkCount > 0, );
    --this->_info->_hardLinkCount;
    if (this->_info->_hardLinkCount == 0) {
      this->ObjectPart()->CheckState();
      // A failure context may point into the object (a message being delivered, sent by it).
      FailureContext::BeforeAnObjectDies();
      try {
        delete this->_object;
      } catch (...) {
        // A destructor that failed a check inside a catch scope still freed the object and its
        // record: forget both, or this pointer's own release would touch them again.
        this->_object = nullptr;
        this->_info = nullptr;
        throw;
      }
    }
  }
};

// The non-owning pointer: keeps the link record, not the object, alive.
template <class T>
class WeakObjectSmartPointer : public ObjectSmartPointerBase<T> {
  using Base = ObjectSmartPointerBase<T>;

 public:
  // Named here so that a check spells a field as its report shows it, without this->.
  using Base::_object;
  using Base::_info;

  // Also the implicit conversion from a raw pointer (a lookup key, an argument).
  WeakObjectSmartPointer(T* object = nullptr) {
    if (object == nullptr) {
      return;
    }
    static_cast<const Object*>(object)->CheckState();
    this->_object = object;
    this->_info = static_cast<const Object*>(object)->_linkInfo;
    Assert(_info != NULL);
    Assert(_info->_hardLinkCount >= 0);
    Assert(_info->_weakLinkCount >= 0);
    ++this->_info->_weakLinkCount;
    Assert(_info->_weakLinkCount > 0);
  }

  WeakObjectSmartPointer(const WeakObjectSmartPointer& copy) : Base() { CopyFrom(copy); }

  // From any pointer, hard or weak, whose object converts to T.
  template <class U>
  WeakObjectSmartPointer(const ObjectSmartPointerBase<U>& copy) : Base() {
    CopyFrom(copy);
  }

  ~WeakObjectSmartPointer() noexcept(false) { Release(); }

  WeakObjectSmartPointer& operator=(const WeakObjectSmartPointer& copy) { return Assign(copy); }

  template <class U>
  WeakObjectSmartPointer& operator=(const ObjectSmartPointerBase<U>& copy) {
    return Assign(copy);
  }

  template <class U>
  WeakObjectSmartPointer<U> DynamicCast() const;

 private:
  template <class U>
  WeakObjectSmartPointer& Assign(const ObjectSmartPointerBase<U>& copy) {
    if (this->_info != copy._info) {
      Release();
      this->_object = nullptr;
      this->_info = nullptr;
      CopyFrom(copy);
    } else {
      Assert(_object == copy._object);
    }
    return *this;
  }

  template <class U>
  void CopyFrom(const ObjectSmartPointerBase<U>& copy) {
    if (copy._object == nullptr) {
      Assert(copy._info == NULL);
      return;
    }
    Assert(copy._info != NULL);
    Assert(copy._info->_weakLinkCount >= 0);
    this->_object = copy._object;
    this->_info = copy._info;
    ++this->_info->_weakLinkCount;
    Assert(_info->_weakLinkCount > 0);
  }

  void Release() {
    if (this->_info == nullptr) {
      return;
    }
    // Reported while unwinding, a broken count returns: freeing now could free a record still in use.
    AssertOrReturn(_info->_weakLinkCount > 0, );
    --this->_info->_weakLinkCount;
    if (this->_info->_weakLinkCount == 0 && this->_info->_hardLinkCount == -1) {
      FreeRecord(this->_info);
    }
  }

  // Frees the record after the last weak release of a dead object. Out of line: inlined into a
  // caller that holds other pointers to the same record, the compiler cannot see that none of them
  // reads it afterwards, and warns of a use after free.
  [[gnu::noinline]] static void FreeRecord(LinkInfo* info) { delete info; }
};

// The type tests and casts, defined where they are declared, so that every caller sees them.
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

namespace pointeridentity {
// Two pointers of any kinds are the same link when their object parts are: the identity that the
// checks of linked lists read their invariants in. Pointers compare with NULL only, so code that
// wants this comparison brings it in with `using pointeridentity::operator==;`.
template <class T, class U>
bool operator==(const ObjectSmartPointerBase<T>& first, const ObjectSmartPointerBase<U>& second) {
  return first._object == second._object;
}
}  // namespace pointeridentity
