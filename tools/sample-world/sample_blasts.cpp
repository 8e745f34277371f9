/*
 * Paints two fire textures pixel by pixel and packs them as 32-bit TGA files. In both painters a
 * single strength k from 0 to 1 sets the alpha as well as the step from red to yellow, so the
 * picture fades out as it reddens. SampleBlasts encodes the two pixel lists and gives them their
 * archive paths.
 */
#include "sample_blasts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bitmaps/tga_writer.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr uint32_t kFireYellow = 0xFFE070, kFireRed = 0xE03010;

// Blends each channel separately and drops the fraction: halfway from kFireRed to kFireYellow is
// 0xEF8840. The alpha byte stays 0 for the caller to fill.
uint32_t Mix(uint32_t a, uint32_t b, double t)
{
    auto channel = [&](int shift) {
        const double x = double((a >> shift) & 0xFF) * (1 - t) + double((b >> shift) & 0xFF) * t;
        return uint32_t(std::clamp(x, 0.0, 255.0)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

std::vector<uint32_t> BlastPixels()
{
    std::vector<uint32_t> pixels;
    const int n = kBlastTextureSize;
    for (int y = 0; y < n; ++y) {
        const double v = (y + 0.5) / n;  // 0 at the top pole, 1 at the bottom
        const double band = std::sin(v * kPi);
        for (int x = 0; x < n; ++x) {
            const double u = (x + 0.5) / n;
            // Five tongues of flame round the sphere, bright where they rise.
            const double tongue = 0.7 + 0.3 * std::sin(u * 2 * kPi * 5 + v * 4);
            // The tongue factor runs from 0.4 to 1. Its whole number of waves lets the left and
            // right edges join without a seam, and the v term slants them. Squaring the band thins
            // the poles, where row 0 gets alpha 0.
            const double k = std::clamp(band * band * tongue, 0.0, 1.0);
            const uint32_t colour = Mix(kFireRed, kFireYellow, k);
            pixels.push_back(uint32_t(k * 255) << 24 | colour);
        }
    }
    return pixels;
}

std::vector<uint32_t> FireRingPixels()
{
    std::vector<uint32_t> pixels;
    const int n = kBlastTextureSize;
    const double middle = (kFireRingInner + kFireRingOuter) / 2, half = (kFireRingOuter - kFireRingInner) / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::hypot((x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1);
            const double across = std::abs(d - middle) / half;  // 0 in the band's middle, 1 at its edges
            // The test keeps the square root from a negative number. With middle 0.75 and half
            // 0.2, a distance of 0.85 gives across 0.5, k about 0.87 and alpha 220.
            const double k = across >= 1 ? 0 : std::sqrt(1 - across * across);
            pixels.push_back(uint32_t(k * 255) << 24 | Mix(kFireRed, kFireYellow, k));
        }
    return pixels;
}

std::vector<SampleFile> SampleBlasts()
{
    auto tga = [](std::vector<uint32_t> pixels) {
        const std::vector<uint8_t> bytes = bitmaps::WriteTga32({kBlastTextureSize, kBlastTextureSize, std::move(pixels)});
        return std::string(bytes.begin(), bytes.end());
    };
    const std::string blast = "data/texture/" + tables::ToCp949("effect/대폭발.tga").value_or("effect/blast.tga");
    return {{blast, tga(BlastPixels())}, {"data/texture/effect/FireRing.tga", tga(FireRingPixels())}};
}

}  // namespace sampleworld
