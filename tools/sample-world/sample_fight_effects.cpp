/*
 * Computes small square pictures pixel by pixel, encodes them as TGA or BMP bytes in memory and
 * pairs each with its path below the data folder. The pixel functions return rows from the top
 * down, and Tga and Bmp wrap them at the fixed texture size. The spark is built apart, as palette
 * indices with two colours set afterwards, so other colours can reuse its shape.
 * SampleFightEffects gathers it all into one list and writes nothing to disk itself.
 */
#include "sample_fight_effects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_effect_clips.h"
#include "table_writer.h"

namespace sampleworld {
namespace {

constexpr uint32_t kYellowRing = 0xFFD860, kBlueRing = 0x70A8FF, kLensWhite = 0xF0F0FF;
// The crown rings' bands: red, a dark smoke grey, white.
constexpr uint32_t kRedRing = 0xFF5040, kBlackRing = 0x303038, kWhiteRing = 0xF8F8FF;

// The clips' glows: small and dim, since they play over the fighters every
// few seconds and must not wash out what lies beside them (a drop on the
// next cell).
struct FightClip {
    // File name of the clip, appended to the effect folder as it stands.
    const char* clip;
    // File name of the glow picture; it is both the path the picture is stored under and the name
    // handed to the clip, so the two cannot drift apart.
    const char* image;
    uint32_t colour;
};
constexpr FightClip kFightClips[] = {
    {"stonecurse.str", "sample_curse_glow.bmp", 0x404A58},   // the monster's curse landing
    {"lightning.str", "sample_bolt_glow.bmp", 0x707898},     // a bolt from above
    {"thunderstorm.str", "sample_storm_glow.bmp", 0x505890},  // the storm around it
    {"joblvup.str", "sample_job_glow.bmp", 0x6090C0},        // the job level-up
};

// The bytes go in by iterator range, so zero bytes inside a picture do not cut the string short.
std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The colour scaled by k, with k as its alpha.
uint32_t Scaled(uint32_t colour, double k)
{
    // Each channel is scaled apart and truncated. There is no clamp, so k must stay within 0 to 1
    // or a channel spills into its neighbour. Any alpha in the given colour is ignored.
    auto channel = [&](int shift) { return uint32_t(double((colour >> shift) & 0xFF) * k) << shift; };
    return uint32_t(k * 255) << 24 | channel(16) | channel(8) | channel(0);
}

std::string Tga(std::vector<uint32_t> pixels)
{
    // The size is fixed here, so the vector must hold kEffectTextureSize squared pixels, 32 x 32 =
    // 1024.
    return AsString(bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize, std::move(pixels)}));
}

std::string Bmp(std::vector<uint32_t> pixels)
{
    return AsString(bitmaps::WriteBmp24({kEffectTextureSize, kEffectTextureSize, std::move(pixels)}));
}

// A soft round spot: the colour at the middle, falling off to nothing at the
// rim, its alpha following.
std::vector<uint32_t> SpotPixels(uint32_t colour)
{
    std::vector<uint32_t> pixels = RoundGlowPixels(kEffectTextureSize, colour, [](double d) { return (1 - d) * (1 - d); });
    // The strongest channel of the full colour is the yardstick for the alpha; for kYellowRing it
    // is the red, 0xFF.
    const uint32_t full = std::max({(colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu});
    for (uint32_t& p : pixels) {
        const uint32_t strongest = std::max({(p >> 16) & 0xFFu, (p >> 8) & 0xFFu, p & 0xFFu});
        // The alpha is worked out again from how far the pixel has faded: with a full strength of
        // 200, a pixel whose strongest channel is 100 gets 100 * 255 / 200 = 127. A black colour
        // has a full strength of 0 and gets alpha 0 instead of a division by zero.
        p = (p & 0xFFFFFFu) | (full ? strongest * 255 / full : 0) << 24;
    }
    return pixels;
}

}  // namespace

// White fading from full at the top to nothing at the bottom.
std::vector<uint32_t> FadeDownPixels()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kEffectTextureSize; ++y) {
        // Sampled at the row's centre, so neither end is reached exactly: row 0 has k = 0.984 and
        // alpha 251, row 31 has k = 0.016 and alpha 3.
        const double k = 1.0 - (y + 0.5) / kEffectTextureSize;
        for (int x = 0; x < kEffectTextureSize; ++x) pixels.push_back(Scaled(0xFFFFFF, k));
    }
    return pixels;
}

std::vector<uint32_t> RingBandPixels(uint32_t colour)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kEffectTextureSize; ++y) {
        const double v = (y + 0.5) / kEffectTextureSize;  // 0 at the top, 1 at the bottom
        // The fourth power narrows the sine to a band: row 15 gets alpha 253, row 8 only 76 and
        // row 0 none.
        const double k = std::pow(std::sin(v * 3.14159265358979), 4);
        for (int x = 0; x < kEffectTextureSize; ++x) pixels.push_back(Scaled(colour, k));
    }
    return pixels;
}

sprites::SprFile SparkSprite()
{
    // Indices, not colours: 1 is the core, 2 the rim and 0 the clear surround.
    sprites::PaletteImage dot;
    dot.width = dot.height = uint16_t(kSparkSize);
    const double half = kSparkSize / 2.0;
    for (int y = 0; y < kSparkSize; ++y)
        for (int x = 0; x < kSparkSize; ++x) {
            // Distance of the pixel's centre from the dot's, in radii. Pixel (3, 3) lies at 0.18
            // and is core, (0, 3) at 0.88 is rim, and the corner (0, 0) at 1.24 stays clear.
            const double d = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            dot.indices.push_back(d <= 0.5 ? 1 : d <= 1.0 ? 2 : 0);
        }
    return TwoColourSprite(std::move(dot), kSparkCore, kSparkRim);
}

sprites::SprFile TwoColourSprite(sprites::PaletteImage image, uint32_t colour1, uint32_t colour2)
{
    sprites::SprFile spr;
    spr.paletteImages.push_back(std::move(image));
    // Only entries 1 and 2 are set here; an image using higher indices would need its colours set
    // by the caller.
    sprites::SetPaletteColour(spr, 1, colour1);
    sprites::SetPaletteColour(spr, 2, colour2);
    return spr;
}

sprites::ActData SparkAct() { return CentredAct(kSparkSize); }

sprites::SprFile SparkDot(uint32_t core, uint32_t rim)
{
    // Recolours a finished spark through its palette, so the shape stays the same as
    // SparkSprite's.
    sprites::SprFile spr = SparkSprite();
    sprites::SetPaletteColour(spr, 1, core);
    sprites::SetPaletteColour(spr, 2, rim);
    return spr;
}

sprites::ActData CentredAct(int size)
{
    sprites::ActLayerData layer;
    // The division truncates toward zero: a size of 8 gives -4, an odd size of 5 gives -2.
    layer.x = -size / 2;
    layer.y = -size / 2;
    sprites::ActMotionData motion;
    motion.layers = {layer};
    sprites::ActData act;
    act.actions = {{motion}};
    act.intervals = {4.0f};
    return act;
}

std::vector<SampleFile> SampleFightEffects()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {
        {folder + "ring_yellow.tga", Tga(RingBandPixels(kYellowRing))},
        {folder + "ring_blue.tga", Tga(RingBandPixels(kBlueRing))},
        {folder + "ring_red.tga", Tga(RingBandPixels(kRedRing))},
        {folder + "ring_black.tga", Tga(RingBandPixels(kBlackRing))},
        {folder + "ring_white.tga", Tga(RingBandPixels(kWhiteRing))},
        {folder + "alpha_down.tga", Tga(FadeDownPixels())},
        {folder + "lens1.tga", Tga(SpotPixels(kLensWhite))},
        {folder + "lens2.tga", Tga(SpotPixels(kYellowRing))},
        {folder + "white02.bmp", Bmp(RoundGlowPixels(kEffectTextureSize, 0xFFFFFF, [](double d) { return 1 - d; }))}};
    for (const FightClip& c : kFightClips) {
        // Each table entry yields two files, the clip and the glow it names. The glow keeps full
        // strength to half the radius and then falls in a straight line, to 0.5 at three quarters.
        files.push_back({folder + c.clip, AsString(RisingGlowClip(c.image, kFightClipFrames, kFightClipWidth))});
        files.push_back({folder + c.image, Bmp(RoundGlowPixels(kEffectTextureSize, c.colour, [](double d) {
                             return d <= 0.5 ? 1 : (1 - d) * 2;
                         }))});
    }
    // The folder name is Korean and goes into code page 949; if that conversion fails, the UTF-8
    // bytes are used instead.
    const std::string spark = "data/sprite/" + tables::ToCp949("이팩트/particle1").value_or("이팩트/particle1");
    files.push_back({spark + ".spr", AsString(sprites::WriteSpr(SparkSprite()))});
    files.push_back({spark + ".act", AsString(sprites::WriteAct(SparkAct()))});
    return files;
}

}  // namespace sampleworld
