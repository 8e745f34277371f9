#include "sample_arc_chains.h"

#include <cstdint>
#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"

namespace sampleworld {

namespace {

constexpr uint32_t kSparkBlue = 0xB0D0FF;

// A band across v: full at the middle row, nothing at the top and bottom,
// the same along u (the length of a link).
std::vector<uint32_t> StreakPixels(int size, uint32_t colour)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        const double across = (y + 0.5) / size * 2 - 1;  // -1..1
        const double level = across * across < 1 ? (1 - across * across) * (1 - across * across) : 0;
        auto channel = [&](int shift) { return uint32_t(double((colour >> shift) & 0xFFu) * level) << shift; };
        const uint32_t pixel = uint32_t(level * 255) << 24 | channel(16) | channel(8) | channel(0);
        for (int x = 0; x < size; ++x) pixels.push_back(pixel);
    }
    return pixels;
}

}  // namespace

std::vector<SampleFile> SampleArcChains()
{
    const std::vector<uint8_t> tga =
        bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize, StreakPixels(kEffectTextureSize, kSparkBlue)});
    return {{"data/texture/effect/elec1.tga", std::string(tga.begin(), tga.end())}};
}

}  // namespace sampleworld
