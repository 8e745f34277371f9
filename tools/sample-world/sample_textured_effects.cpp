/*
 * Builds a list of effect textures in memory, each entry an archive path with the encoded bytes of
 * a BMP or TGA picture. SampleTexturedEffects adds one series after another: the grey static is
 * computed here, while glows come from GlowBmp and GlowTga and streaked sheets from
 * WaterfallPixels, fed with fixed colours or ones that Scaled and CounterHue derive from the frame
 * number. The file name carries the frame number too, so loop bounds and name formats have to
 * change together.
 */
#include "sample_textured_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_fight_effects.h"
#include "sample_light_flashes.h"
#include "sample_water_clouds.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr int kSize = kEffectTextureSize;
constexpr uint32_t kIceBlue = 0xB0D8FF, kSplashBlue = 0x90B8F0, kSwirlBlue = 0x70A8E8, kDustBrown = 0xB09070;
constexpr uint32_t kSpellGold = 0xFFE8A0, kKissPink = 0xFF90B8, kTreeGreen = 0x90FF90, kSpannerGrey = 0xB8B8C0;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::string Tga(std::vector<uint32_t> pixels) { return AsString(bitmaps::WriteTga32({kSize, kSize, std::move(pixels)})); }

// Korean names have to reach the path in code page 949; a text that cannot be converted is used
// unchanged.
std::string Cp949(const char* text) { return tables::ToCp949(text).value_or(text); }

// "stem" + n in two digits + ext.
std::string Numbered(const char* stem, int n, const char* ext)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d%s", stem, n, ext);
    return name;
}

// Grey static: each pixel a grey from a small generator seeded by frame.
std::string StaticBmp(int frame)
{
    std::vector<uint32_t> pixels;
    // An xorshift state of zero would stay zero for good; the large base keeps the seeds of frames
    // 1 to 8 well away from it.
    uint32_t state = 2463534242u + uint32_t(frame) * 977u;
    for (int i = 0; i < kSize * kSize; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        // The remainder is 0..199, so the greys run from 40 to 239 and never reach black or white.
        const uint32_t grey = 40 + state % 200;
        pixels.push_back(0xFF000000u | grey << 16 | grey << 8 | grey);
    }
    return AsString(bitmaps::WriteBmp24({kSize, kSize, std::move(pixels)}));
}

// A colour scaled to `strength` (0..1).
uint32_t Scaled(uint32_t colour, double strength)
{
    const auto channel = [&](int shift) {
        // Clamping the strength keeps a channel within its eight bits, so it cannot spill into its
        // neighbour. The first dust puff scales 0xB09070 by 0.92: 176, 144 and 112 become 162, 132
        // and 103, giving 0xA28467.
        return uint32_t(std::lround(double(colour >> shift & 0xFF) * std::clamp(strength, 0.0, 1.0))) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The hue of counter n (1..10) round the colour wheel.
uint32_t CounterHue(int n)
{
    // 0.628 radians is about a tenth of a turn, so ten counters go once round the wheel.
    const double a = 0.628 * n;
    const auto c = [](double v) { return uint32_t(std::lround(127.5 + 127.5 * v)); };
    // The three cosines sit a third of a turn (2.094) apart. For n = 5 the angle is 3.14: red
    // falls to 0 while green and blue both come to 191, a cyan of 0x00BFBF.
    return c(std::cos(a)) << 16 | c(std::cos(a - 2.094)) << 8 | c(std::cos(a + 2.094));
}

}  // namespace

std::vector<SampleFile> SampleTexturedEffects()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files;
    for (int n = 1; n <= 8; ++n) files.push_back({folder + "tv-" + std::to_string(n) + ".bmp", StaticBmp(n)});
    files.push_back({folder + "freezing_stick.bmp", GlowBmp(kIceBlue, FullGlow)});
    // The splash's three series move down a little a frame.
    for (int n = 0; n < 30; ++n) {
        files.push_back({folder + Numbered("W_C_water_", n, ".tga"), Tga(WaterfallPixels(kSplashBlue, n))});
        files.push_back({folder + Numbered("W_B_water_", n, ".tga"), Tga(WaterfallPixels(kSprayColour, n))});
        files.push_back({folder + Numbered("W_A_water_", n, ".tga"), Tga(WaterfallPixels(kWaterfallColour, n))});
    }
    // The torch flickers between dim and bright red; the dust thins out.
    for (int n = 1; n <= 13; ++n)
        files.push_back({folder + Numbered("torch_red", n, ".bmp"),
                         GlowBmp(Scaled(0xFF6030, 0.6 + 0.4 * std::fabs(std::sin(n * 0.7))), FullGlow)});
    for (int n = 0; n <= 50; ++n) files.push_back({folder + Numbered("W_c_", n, ".tga"), Tga(WaterfallPixels(kSwirlBlue, n))});
    for (int n = 1; n <= 9; ++n)
        files.push_back({folder + Numbered("dust", n, ".bmp"), GlowBmp(Scaled(kDustBrown, 1.0 - 0.08 * n), SoftGlow)});
    // These numbers are not padded: the series runs from 1 to 10, not from 01, so Numbered does
    // not fit here.
    for (int n = 1; n <= 10; ++n)
        files.push_back({folder + Cp949("회전카운터") + std::to_string(n) + ".tga", GlowTga(CounterHue(n), FullGlow)});
    files.push_back({folder + "priest_spell.bmp", GlowBmp(kSpellGold, RimGlow)});
    files.push_back({folder + "kiss2.bmp", GlowBmp(kKissPink, FullGlow)});
    files.push_back({folder + "W_Comp_00.tga", GlowTga(kSwirlBlue, RimGlow)});
    files.push_back({folder + "W_Comp_24.tga", GlowTga(kSplashBlue, FullGlow)});
    files.push_back({folder + "ef_epitree.tga", GlowTga(kTreeGreen, FullGlow)});
    files.push_back({"data/texture/" + Cp949("유저인터페이스") + "/item/" + Cp949("스패너") + ".bmp",
                     GlowBmp(kSpannerGrey, FullGlow)});
    return files;
}

}  // namespace sampleworld
