// The product of two 4 × 4 matrices stored row by row, as the recording device logs world transforms.
#pragma once

#include <vector>

namespace matrixtest {

// a × b.
inline std::vector<float> Product(const std::vector<float>& a, const std::vector<float>& b) {
  std::vector<float> product(16, 0.0f);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      for (int k = 0; k < 4; ++k) {
        product[row * 4 + column] += a[row * 4 + k] * b[k * 4 + column];
      }
    }
  }
  return product;
}

}  // namespace matrixtest
