// StaticArray2D: SIZE rows of SIZE2 elements in place, indexed [x][y]; both indices assert their bounds.
#pragma once

#include "core/StaticArray.h"

template <class T, int SIZE, int SIZE2>
class StaticArray2D {
  static_assert(SIZE > 0, "a static array holds at least one row");

 public:
  StaticArray2D() = default;
  explicit StaticArray2D(const T& value) {
    for (int i = 0; i < SIZE; ++i) {
      rows[i] = StaticArray<T, SIZE2>(value);
    }
  }

  // The row (the column x of the grid); the row's own access checks the second index.
  StaticArray<T, SIZE2>& operator[](int pos) {
    if (!(0 <= pos && pos < SIZE)) {
      Assert(0 <= pos && pos < SIZE);
      return rows[0];  // only reached while unwinding
    }
    return rows[pos];
  }
  const StaticArray<T, SIZE2>& operator[](int pos) const { return const_cast<StaticArray2D&>(*this)[pos]; }

 private:
  StaticArray<T, SIZE2> rows[SIZE];
};
