// StaticArray: SIZE elements in place whose access asserts its bounds.
#pragma once

#include "core/AssertionFailed.h"

template <class T, int SIZE>
class StaticArray {
  static_assert(SIZE > 0, "a static array holds at least one element");

 public:
  // Every element takes a default-constructed value (ints and bytes become 0).
  StaticArray() {
    for (int i = 0; i < SIZE; ++i) {
      elements[i] = T();
    }
  }
  explicit StaticArray(const T& value) {
    for (int i = 0; i < SIZE; ++i) {
      elements[i] = value;
    }
  }

  T& operator[](int pos) {
    if (!(0 <= pos && pos < SIZE)) {
      Assert(0 <= pos && pos < SIZE);
      return elements[0];  // only reached while unwinding
    }
    return elements[pos];
  }
  const T& operator[](int pos) const { return const_cast<StaticArray&>(*this)[pos]; }

  static constexpr int GetSize() { return SIZE; }

 private:
  T elements[SIZE];
};
