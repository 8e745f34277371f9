#include "sample_aura_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_effect_clips.h"
#include "sample_fight_effects.h"
#include "sample_light_flashes.h"
#include "table_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kLightningBlue = 0xB0C8FF, kWhite = 0xFFFFFF, kFrost = 0xC0E8FF, kFog = 0xD0D0D8;
constexpr uint32_t kFire = 0xFF7030, kLightning = 0xFFF070, kWater = 0x50A0FF, kStone = 0xB09060;
constexpr uint32_t kTorchViolet = 0xC060FF, kCaltrop = 0xE0E0E0, kShock = 0xE8E0FF;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

constexpr uint32_t kKeyed = 0xFFFF00FF;  // magenta: the BMP textures' transparent colour

// A four-pointed star in the caltrop's grey; the rest keyed out.
std::string CaltropBmp()
{
    const int n = kEffectTextureSize;
    std::vector<uint32_t> pixels(size_t(n * n), kKeyed);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = std::abs(2 * x + 1 - n), dy = std::abs(2 * y + 1 - n);
            if (dx * dy < n && dx + dy < 2 * n - 4) pixels[size_t(y * n + x)] = 0xFF000000 | kCaltrop;
        }
    return AsString(bitmaps::WriteBmp24({n, n, std::move(pixels)}));
}

// An orb drawn partly over the scene (inverse source alpha): a full round
// glow, keyed out where it is dark, so no black square shows round it.
std::string OrbBmp(uint32_t colour)
{
    std::vector<uint32_t> pixels = RoundGlowPixels(kEffectTextureSize, colour, FullGlow);
    for (uint32_t& p : pixels)
        if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 48) p = kKeyed;
    return AsString(bitmaps::WriteBmp24({kEffectTextureSize, kEffectTextureSize, std::move(pixels)}));
}

// The fog: its grey everywhere, its cover in the alpha, fading to nothing
// at the rim and never more than half.
std::string FogTga()
{
    const int n = kEffectTextureSize;
    std::vector<uint32_t> pixels(size_t(n * n));
    const double half = n / 2.0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double d = std::min(1.0, std::hypot(x + 0.5 - half, y + 0.5 - half) / half);
            const auto alpha = uint32_t(127.0 * SoftGlow(d));
            pixels[size_t(y * n + x)] = alpha << 24 | kFog;
        }
    return AsString(bitmaps::WriteTga32({n, n, std::move(pixels)}));
}

// The reach square: a white frame three pixels wide, opaque; the middle
// faintly shown.
std::string SquareTga()
{
    const int n = kEffectTextureSize;
    std::vector<uint32_t> pixels(size_t(n * n), 0x30FFFFFF);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (x < 3 || y < 3 || x >= n - 3 || y >= n - 3) pixels[size_t(y * n + x)] = 0xFFFFFFFF;
    return AsString(bitmaps::WriteTga32({n, n, std::move(pixels)}));
}

}  // namespace

std::vector<SampleFile> SampleAuraEffects()
{
    const std::string folder = "data/texture/effect/";
    const std::string lightning = tables::ToCp949("번개3.bmp").value_or("lightning3.bmp");
    std::vector<SampleFile> files = {
        {folder + lightning, GlowBmp(kLightningBlue, FullGlow)},
        {folder + "whitelight.tga", GlowTga(kWhite, SoftGlow)},
        {folder + "freezing_circle.bmp", GlowBmp(kFrost, RimGlow)},
        {folder + "FireOrb.bmp", OrbBmp(kFire)},
        {folder + "LightningOrb.bmp", OrbBmp(kLightning)},
        {folder + "WaterOrb.bmp", OrbBmp(kWater)},
        {folder + "StoneOrb.bmp", OrbBmp(kStone)},
        {folder + "fog1.tga", FogTga()},
        // The drifting fields' fog and cloud puffs.
        {folder + "fog2.tga", FogTga()},
        {folder + "fog3.tga", FogTga()},
        {folder + "cloud1.tga", GlowTga(kWhite, SoftGlow)},
        {folder + "cloud2.tga", GlowTga(kWhite, SoftGlow)},
        {folder + "cloud4.tga", GlowTga(kWhite, SoftGlow)},
        {folder + "makibishi.bmp", CaltropBmp()},
        {folder + "SquareRange.tga", SquareTga()},
        {"data/texture/torch_violet08.bmp", GlowBmp(kTorchViolet, SoftGlow)},
        // The highest-level aura's ground discs and shock rings.
        {folder + "emp shock.tga", GlowTga(kShock, RimGlow)},
        {folder + "cir0002.tga", GlowTga(kLightningBlue, RimGlow)},
    };
    // The drifting star field's six twinkles.
    for (char n = '1'; n <= '6'; ++n)
        files.push_back({folder + "star0" + n + ".bmp", GlowBmp(kWhite, n % 2 ? FullGlow : SoftGlow)});
    return files;
}

}  // namespace sampleworld
