#include "sample_tool_floors.h"

#include <cmath>

#include "bitmaps/tga_writer.h"
#include "sample_map.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

constexpr int kSize = 64;

// A ring of the colour between two radii (fractions of the half width),
// with `ticks` marks across it; the rest clear.
std::string RingTga(uint32_t colour, double inner, double outer, int ticks)
{
    std::vector<uint32_t> pixels(size_t(kSize * kSize), 0);
    const double half = kSize / 2.0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - half, dy = y + 0.5 - half;
            const double d = std::hypot(dx, dy) / half;
            const double turn = std::atan2(dy, dx) / (2 * 3.14159265358979) * ticks;
            const bool tick = ticks > 0 && std::fabs(turn - std::round(turn)) < 0.08 && d > inner * 0.8 && d < outer;
            if ((d >= inner && d <= outer) || tick) pixels[size_t(y * kSize + x)] = 0xE0000000 | colour;
        }
    return AsString(bitmaps::WriteTga32({kSize, kSize, std::move(pixels)}));
}

// A band fading to nothing toward both long edges.
std::string BandTga(uint32_t colour, int links)
{
    std::vector<uint32_t> pixels(size_t(kSize * kSize), 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double across = 1.0 - std::fabs(2.0 * (y + 0.5) / kSize - 1.0);
            const bool gap = links > 0 && (x * links / kSize) % 2 == 1 && across < 0.6;
            const auto alpha = uint32_t(gap ? 0 : 255.0 * across);
            pixels[size_t(y * kSize + x)] = alpha << 24 | colour;
        }
    return AsString(bitmaps::WriteTga32({kSize, kSize, std::move(pixels)}));
}

}  // namespace

std::string SampleEffectToolScript()
{
    tables::EffectToolScript script;
    script.key = kSampleMapName;
    script.version = 2;
    // The mill's chimney smoke: a thin grey plume, slower and fewer puffs
    // than an emitter's defaults, then restarted with them.
    script.emitters = {
        {{0, 6, 150, 150, 160, 90}}, {{0, 7, 6, 14}}, {{0, 8, 3, 6}},  {{0, 9, 3, 5}},
        {{0, 1, -1, -2, -1}},        {{0, 2, 1, -4, 1}}, {{0, 3, 0.3, -1, 0}}, {{0, 14, 24}}, {{0, 0}},
    };
    // The magic floor by the mill: smaller, turned, half faded.
    script.floors = {{{0, 42, kTunedFloorSize}}, {{0, 17, 30}}, {{0, 19, kTunedFloorAlpha}}, {{0, 0}}};
    return tables::WriteEffectToolScript(script);
}

std::vector<SampleFile> SampleToolFloors()
{
    const std::string effect = "data/texture/effect/";
    return {
        // The magic floor's six layers: rings within rings, the odd ones with runes.
        {effect + "hero_011.tga", RingTga(kFloorAmber, 0.86, 0.96, 12)},
        {effect + "hero_001.tga", RingTga(kFloorAmber, 0.70, 0.74, 0)},
        {effect + "hero_021.tga", RingTga(kFloorAmber, 0.52, 0.60, 8)},
        {effect + "hero_002.tga", RingTga(kFloorAmber, 0.40, 0.43, 0)},
        {effect + "hero_031.tga", RingTga(kFloorAmber, 0.22, 0.30, 6)},
        {effect + "hero_003.tga", RingTga(kFloorAmber, 0.0, 0.08, 0)},
        {effect + "cloud11.tga", BandTga(0xFFFFFF, 0)},
        {effect + "hero_005.tga", BandTga(kChainGold, 6)},
        {"data/LuaFiles514/Lua Files/EffectTool/" + std::string(kSampleMapName) + ".lua", SampleEffectToolScript()},
    };
}

}  // namespace sampleworld
