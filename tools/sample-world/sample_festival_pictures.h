#pragma once
// The pictures of the festival effects that tests draw as well: the
// half-moon pictures and the fireworks' sparks (0xAARRGGBB pixels, row 0
// at the top, square).
#include <cstdint>
#include <vector>

namespace sampleworld {

inline constexpr int kHalfMoonSize = 64;
inline constexpr uint32_t kMoonGold = 0xFFD860;
inline constexpr int kRocketSparkSize = 32;

// A golden half moon, turned by `turn` eighths of a circle, on clear.
std::vector<uint32_t> HalfMoonPixels(int turn);
// A spark of `colour` on black: a bright core and four fading rays.
std::vector<uint32_t> RocketSparkPixels(uint32_t colour);

}  // namespace sampleworld
