/*
 * Draws two small pictures pixel by pixel, row by row, measuring from pixel centres in units of
 * half the picture's size so that the shapes scale with it.
 */
#include "sample_festival_pictures.h"

#include <algorithm>
#include <cmath>

namespace sampleworld {

std::vector<uint32_t> HalfMoonPixels(int turn)
{
    std::vector<uint32_t> pixels;
    const double half = kHalfMoonSize / 2.0, a = turn * 3.14159265358979323846 / 4;
    // The disc less a disc set off to one side.
    const double ox = 0.45 * std::cos(a), oy = 0.45 * std::sin(a);
    for (int y = 0; y < kHalfMoonSize; ++y)
        for (int x = 0; x < kHalfMoonSize; ++x) {
            const double u = (x + 0.5 - half) / half, v = (y + 0.5 - half) / half;
            // At turn 0 the cut-out disc sits 0.45 to the right: the middle is 0.45 from its
            // centre and stays clear, while (-0.5, 0) is 0.95 away and lit.
            const bool lit = std::hypot(u, v) < 0.9 && std::hypot(u - ox, v - oy) >= 0.75;
            pixels.push_back(lit ? 0xFF000000u | kMoonGold : 0u);
        }
    return pixels;
}

std::vector<uint32_t> RocketSparkPixels(uint32_t colour)
{
    std::vector<uint32_t> pixels;
    const double half = kRocketSparkSize / 2.0;
    for (int y = 0; y < kRocketSparkSize; ++y)
        for (int x = 0; x < kRocketSparkSize; ++x) {
            const double u = std::fabs(x + 0.5 - half) / half, v = std::fabs(y + 0.5 - half) / half;
            const double core = std::max(0.0, 1 - std::hypot(u, v) / 0.5);
            // On an axis the smaller distance is near 0, so the ray is bright and fades outwards;
            // from 0.12 off both axes it is gone.
            const double rays = std::max(0.0, 1 - std::min(u, v) / 0.12) * std::max(0.0, 1 - std::max(u, v));
            const double k = std::min(1.0, core + rays);
            uint32_t out = 0xFF000000u;
            for (int shift : {0, 8, 16}) out |= uint32_t(double((colour >> shift) & 0xFF) * k) << shift;
            pixels.push_back(out);
        }
    return pixels;
}

}  // namespace sampleworld
