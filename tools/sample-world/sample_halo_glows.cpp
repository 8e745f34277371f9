#include "sample_halo_glows.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"
#include "sample_light_flashes.h"

namespace sampleworld {

namespace {

constexpr uint32_t kStarGold = 0xFFF0A0, kStarWhite = 0xFFFFFF, kAuraBlue = 0xA0C0FF, kPoisonGreen = 0x60E060;
constexpr uint32_t kViolet = 0xB070FF, kStreak = 0xF0F0FF;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A four-pointed star fading from its centre, its cover in the alpha;
// `thin` draws slimmer arms (the second twinkle).
std::string StarTga(uint32_t colour, bool thin)
{
    const int n = kEffectTextureSize;
    std::vector<uint32_t> pixels(size_t(n * n), 0);
    const double half = n / 2.0, arm = thin ? 1.5 : 3.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = std::abs(x + 0.5 - half), dy = std::abs(y + 0.5 - half);
            const double d = std::min(1.0, std::hypot(dx, dy) / half);
            const double along = std::min(dx, dy) < arm ? 1.0 - std::max(dx, dy) / half : 0.0;
            const double cover = std::max(along, 1.0 - 2.5 * d);
            if (cover <= 0) continue;
            pixels[size_t(y * n + x)] = uint32_t(255.0 * std::min(1.0, cover)) << 24 | colour;
        }
    return AsString(bitmaps::WriteTga32({n, n, std::move(pixels)}));
}

// A horizontal streak, brightest along its middle row, fading to its ends.
std::string StreakTga(uint32_t colour)
{
    const int n = kEffectTextureSize;
    std::vector<uint32_t> pixels(size_t(n * n), 0);
    const double half = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double across = std::abs(y + 0.5 - half) / half, along = std::abs(x + 0.5 - half) / half;
            const double cover = (1.0 - across) * (1.0 - along * along);
            if (cover <= 0) continue;
            pixels[size_t(y * n + x)] = uint32_t(255.0 * cover) << 24 | colour;
        }
    return AsString(bitmaps::WriteTga32({n, n, std::move(pixels)}));
}

}  // namespace

std::vector<SampleFile> SampleHaloGlows()
{
    const std::string folder = "data/texture/effect/";
    std::vector<uint32_t> violet = RingBandPixels(kViolet);
    return {
        {folder + "pok1.tga", StarTga(kStarGold, false)},
        {folder + "pok3.tga", StarTga(kStarWhite, true)},
        {folder + "fullb.tga", GlowTga(kAuraBlue, FullGlow)},
        {folder + "poison_f.bmp", GlowBmp(kPoisonGreen, SoftGlow)},
        {folder + "magic_violet.tga", AsString(bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize, std::move(violet)}))},
        {folder + "line3.tga", StreakTga(kStreak)},
        {folder + "purpleslash.tga", StreakTga(kViolet)},
    };
}

}  // namespace sampleworld
