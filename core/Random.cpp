// The random sequence, the same on every platform and C library.
#include "core/Random.h"

#include <cstdint>

namespace math {
namespace {
uint32_t state = 1;
}  // namespace

void SeedRandom(unsigned int seed) { state = seed; }

int RandomNumber() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace math
