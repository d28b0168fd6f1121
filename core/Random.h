// The engine's one random generator: the classic 15-bit linear congruential sequence.
#pragma once

namespace math {

// The largest number the generator gives.
constexpr int RANDOM_MAX = 32767;

// Restarts the sequence; the generator starts as if seeded with 1.
void SeedRandom(unsigned int seed);
// The next number in 0..32767: state = state * 214013 + 2531011, bits 16 to 30 of the state.
int RandomNumber();

}  // namespace math
