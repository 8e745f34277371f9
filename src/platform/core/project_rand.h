#pragma once
// The client's one pseudo-random sequence: numbers 0..32767, seeded once at
// start by the session. Every caller that needs a throw of the dice uses it,
// so that one seed reproduces one run.
#include <cstdint>

namespace qv {

inline constexpr int kRandMax = 32767;

void SeedRand(uint32_t seed);
// The next number of the sequence, 0..kRandMax.
int Rand();

} // namespace qv
