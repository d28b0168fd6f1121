// DynamicArray2D: rows of equal length, each a DynamicArray; both indices assert their bounds.
#pragma once

#include "core/DynamicArray.h"

template <class T>
class DynamicArray2D {
 public:
  DynamicArray2D(int rows = 0, int columns = 0, T fill = T()) : _rows(nullptr), _size(0) {
    Resize(rows, columns, fill);
  }
  DynamicArray2D(const DynamicArray2D& other) : _rows(nullptr), _size(0) { *this = other; }
  ~DynamicArray2D() { delete[] _rows; }

  DynamicArray2D& operator=(const DynamicArray2D& other) {
    if (this != &other) {
      Resize(other._size, 0, T());
      for (int i = 0; i < _size; ++i) {
        _rows[i] = other._rows[i];
      }
    }
    return *this;
  }

  // The row; the row's own access checks the second index.
  DynamicArray<T>& operator[](int pos) {
    if (!(0 <= pos && pos < _size)) {
      return OutOfBounds(pos);
    }
    return _rows[pos];
  }
  const DynamicArray<T>& operator[](int pos) const { return const_cast<DynamicArray2D&>(*this)[pos]; }

  // Discards every row, then makes size rows of columns copies of fill.
  void Resize(int size, int columns, T fill) {
    delete[] _rows;
    _rows = nullptr;
    _size = 0;
    if (size == 0) {
      return;
    }
    AssertOrReturn(size > 0, );
    _rows = new DynamicArray<T>[size];
    _size = size;
    for (int i = 0; i < size; ++i) {
      _rows[i].Resize(columns, fill);
    }
  }

  int GetSize() const { return _size; }

 private:
  // The failed check of a row index out of bounds, out of line as DynamicArray's. Returns only while
  // unwinding, with an empty row.
  [[gnu::cold, gnu::noinline]] DynamicArray<T>& OutOfBounds(int pos) {
    Assert(0 <= pos && pos < _size);
    static DynamicArray<T> dummy;
    return dummy;
  }

  DynamicArray<T>* _rows;
  int _size;
};
