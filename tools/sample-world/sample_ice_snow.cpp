#include "sample_ice_snow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr int kSize = kEffectTextureSize;
constexpr uint32_t kIceBlue = 0x9CC8F0, kIceLight = 0xE8F4FF;
constexpr uint32_t kStoneGrey = 0x7A746C;
constexpr uint32_t kFlakeWhite = 0xF8FCFF, kFlakeEdge = 0xB8D0F0;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

uint32_t Mix(uint32_t a, uint32_t b, double k)
{
    k = std::clamp(k, 0.0, 1.0);
    auto channel = [&](int shift) {
        const double x = double((a >> shift) & 0xFF), y = double((b >> shift) & 0xFF);
        return uint32_t(x + (y - x) * k) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The stone: grey, darker and lighter in blotches (no alpha: it is drawn
// opaque or added as the primitive says).
std::vector<uint32_t> StonePixels()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double n = std::sin(x * 0.9) * std::cos(y * 0.7) + std::sin((x + y) * 0.45) * 0.5;
            const double k = 0.75 + 0.2 * n;
            pixels.push_back(0xFF000000u | Mix(0, kStoneGrey, k));
        }
    return pixels;
}

// The flake: six arms from the middle, white on a pale blue rim.
sprites::SprFile FlakeSprite()
{
    sprites::PaletteImage flake;
    flake.width = flake.height = uint16_t(kFlakeSize);
    const double half = kFlakeSize / 2.0;
    for (int y = 0; y < kFlakeSize; ++y)
        for (int x = 0; x < kFlakeSize; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            const double r = std::hypot(dx, dy) / half;
            double arm = 1;
            for (int k = 0; k < 3; ++k) {
                const double t = k * 3.14159265358979 / 3;
                arm = std::min(arm, std::abs(dx * std::sin(t) - dy * std::cos(t)));
            }
            uint8_t index = 0;
            if (r <= 1.0 && arm < 0.6) index = r <= 0.6 ? 1 : 2;
            if (r <= 0.25) index = 1;
            flake.indices.push_back(index);
        }
    return TwoColourSprite(std::move(flake), kFlakeWhite, kFlakeEdge);
}

}  // namespace

std::vector<uint32_t> IcePixels()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Light streaks running down at a slant.
            const double streak = std::pow(std::max(0.0, std::sin((x * 0.8 + y * 0.25) * 0.9)), 6);
            const uint32_t colour = Mix(kIceBlue, kIceLight, streak);
            const uint32_t alpha = uint32_t(150 + 90 * streak);
            pixels.push_back(alpha << 24 | colour);
        }
    return pixels;
}

std::vector<SampleFile> SampleIceAndSnow()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {
        {folder + "ice.tga", AsString(bitmaps::WriteTga32({kSize, kSize, IcePixels()}))},
        {folder + "stone.bmp", AsString(bitmaps::WriteBmp24({kSize, kSize, StonePixels()}))},
    };
    const std::string flake = "data/sprite/" + tables::ToCp949("이팩트/ef_snow").value_or("이팩트/ef_snow");
    files.push_back({flake + ".spr", AsString(sprites::WriteSpr(FlakeSprite()))});
    files.push_back({flake + ".act", AsString(sprites::WriteAct(CentredAct(kFlakeSize)))});
    return files;
}

}  // namespace sampleworld
