#include "platform/core/project_rand.h"

namespace qv {
namespace {

// A linear congruential generator; only its upper bits are handed out.
uint32_t s_state = 1;

} // namespace

void SeedRand(uint32_t seed) { s_state = seed; }

int Rand() {
    s_state = s_state * 1103515245u + 12345u;
    return static_cast<int>((s_state >> 16) & kRandMax);
}

} // namespace qv
