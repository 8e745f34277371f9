#include "sample_aura_effects.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"
#include "sample_light_flashes.h"
#include "table_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kLightningBlue = 0xB0C8FF, kWhite = 0xFFFFFF, kFrost = 0xC0E8FF, kFog = 0xD0D0D8;
constexpr uint32_t kFire = 0xFF7030, kLightning = 0xFFF070, kWater = 0x50A0FF, kStone = 0xB09060;
constexpr uint32_t kTorchViolet = 0xC060FF, kCaltrop = 0xE0E0E0;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A four-pointed star in the caltrop's grey, on black.
std::string CaltropBmp()
{
    const int n = kEffectTextureSize;
    std::vector<uint32_t> pixels(size_t(n * n), 0xFF000000);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int dx = std::abs(2 * x + 1 - n), dy = std::abs(2 * y + 1 - n);
            if (dx * dy < n && dx + dy < 2 * n - 4) pixels[size_t(y * n + x)] = 0xFF000000 | kCaltrop;
        }
    return AsString(bitmaps::WriteBmp24({n, n, std::move(pixels)}));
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
    return {
        {folder + lightning, GlowBmp(kLightningBlue, FullGlow)},
        {folder + "whitelight.tga", GlowTga(kWhite, SoftGlow)},
        {folder + "freezing_circle.bmp", GlowBmp(kFrost, RimGlow)},
        {folder + "FireOrb.bmp", GlowBmp(kFire, FullGlow)},
        {folder + "LightningOrb.bmp", GlowBmp(kLightning, FullGlow)},
        {folder + "WaterOrb.bmp", GlowBmp(kWater, FullGlow)},
        {folder + "StoneOrb.bmp", GlowBmp(kStone, FullGlow)},
        {folder + "fog1.tga", GlowTga(kFog, SoftGlow)},
        {folder + "makibishi.bmp", CaltropBmp()},
        {folder + "SquareRange.tga", SquareTga()},
        {"data/texture/torch_violet08.bmp", GlowBmp(kTorchViolet, SoftGlow)},
    };
}

}  // namespace sampleworld
