// DynamicArray: a heap array of run-time size whose element access asserts its bounds.
#pragma once

#include "core/AssertOrReturn.h"

template <class T>
class DynamicArray {
 public:
  explicit DynamicArray(int size = 0, T fill = T()) : elements(nullptr), _size(0) { Resize(size, fill); }
  DynamicArray(const DynamicArray& other) : elements(nullptr), _size(0) { *this = other; }
  ~DynamicArray() { delete[] elements; }

  // A deep copy: resized to the other's size, then every element copied.
  DynamicArray& operator=(const DynamicArray& other) {
    if (this != &other) {
      Resize(other._size, T());
      for (int i = 0; i < _size; ++i) {
        elements[i] = other.elements[i];
      }
    }
    return *this;
  }

  T& operator[](int pos) {
    if (!(0 <= pos && pos < _size)) {
      return OutOfBounds(pos);
    }
    return elements[pos];
  }
  const T& operator[](int pos) const { return const_cast<DynamicArray&>(*this)[pos]; }

  // Discards every old element (also for the same size), then holds size copies of fill.
  void Resize(int size, T fill) {
    delete[] elements;
    elements = nullptr;
    _size = 0;
    if (size == 0) {
      return;
    }
    AssertOrReturn(size > 0, );
    elements = new T[size];
    for (int i = 0; i < size; ++i) {
      elements[i] = fill;
    }
    _size = size;
  }

  int GetSize() const { return _size; }
  // The same count under the name the texture storages' checks read.
  int size() const { return _size; }
  // The first element, for copies in one piece; null while empty.
  T* Data() { return elements; }
  const T* Data() const { return elements; }

 private:
  // The failed check of an index out of bounds, kept out of line so that an access stays a compare and
  // a load wherever it is inlined. Returns only while unwinding, with a default element.
  [[gnu::cold, gnu::noinline]] T& OutOfBounds(int pos) {
    Assert(0 <= pos && pos < _size);
    static T dummy;
    dummy = T();
    return dummy;
  }

  T* elements;
  int _size;
};
