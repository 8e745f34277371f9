/*
 * Builds in memory the glow textures and two small sprites that light, water and thunder effects
 * draw with, and returns them as path and content pairs. Each texture is one round glow: a falloff
 * function turns distance from the middle into brightness, the shared pixel routine scales a
 * colour by it, and the BMP or TGA writer encodes the square result. The sprites reuse the sparks'
 * shape and action with other palette colours. Nothing is kept between calls.
 */
#include "sample_light_flashes.h"

#include <cstdint>
#include <string>
#include <utility>

#include "bitmaps/bitmap_writer.h"
#include "bitmaps/tga_writer.h"
#include "sample_effect_clips.h"
#include "sample_fight_effects.h"
#include "table_writer.h"

namespace sampleworld {

namespace {

constexpr uint32_t kThunderBlue = 0xA0C0FF, kThunderWhite = 0xE8F0FF, kPlasmaViolet = 0xC090FF;
constexpr uint32_t kFireOrange = 0xFFB050, kWaterBlue = 0x60A0F0, kPondBlue = 0x3070C0;
constexpr uint32_t kLightYellow = 0xFFF0A0, kSparkleWhite = 0xF0F8FF;
constexpr uint32_t kStoneGrey = 0xA09080;

// Copies byte for byte through iterators, so zero bytes inside the binary data do not cut the
// string short.
std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

constexpr auto Soft = SoftGlow;
constexpr auto Full = FullGlow;
constexpr auto Rim = RimGlow;

// The sparks' dot in other colours.
sprites::SprFile Dot(uint32_t core, uint32_t rim)
{
    // Only palette entries 1 and 2 change on this local sprite; the pixel indices stay, so the
    // sparks' action data still fits it.
    sprites::SprFile spr = SparkSprite();
    sprites::SetPaletteColour(spr, 1, core);
    sprites::SetPaletteColour(spr, 2, rim);
    return spr;
}

}  // namespace

// Squaring makes the light drop quickly near the middle: d = 0.5 gives 0.25. Expects d from 0 to
// 1, since past 1 the square rises again.
double SoftGlow(double d) { return (1 - d) * (1 - d); }
double FullGlow(double d) { return d <= 0.4 ? 1 : (1 - d) / 0.6; }
// The two slopes meet at d = 0.7, where both give 1; d = 0.55 and d = 0.85 each give about 0.5.
double RimGlow(double d) { return d < 0.4 ? 0 : d < 0.7 ? (d - 0.4) / 0.3 : (1 - d) / 0.3; }

std::string GlowBmp(uint32_t colour, double (*falloff)(double))
{
    return AsString(bitmaps::WriteBmp24({kEffectTextureSize, kEffectTextureSize,
                                         RoundGlowPixels(kEffectTextureSize, colour, falloff)}));
}

std::string GlowTga(uint32_t colour, double (*falloff)(double))
{
    return AsString(bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize,
                                         RoundGlowPixels(kEffectTextureSize, colour, falloff)}));
}

std::vector<SampleFile> SampleLightFlashes()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {
        {folder + "thunder_pang.bmp", GlowBmp(kThunderWhite, Soft)},
        {folder + "thunder_center.bmp", GlowBmp(kThunderBlue, Full)},
        {folder + "thunder_plazma_blast_a.bmp", GlowBmp(kPlasmaViolet, Full)},
        {folder + "thunder_plazma_blast_b.bmp", GlowBmp(kPlasmaViolet, Soft)},
        {folder + "pokjuk_d.bmp", GlowBmp(kFireOrange, Soft)},
        {folder + "twirl_soft.bmp", GlowBmp(kFireOrange, Rim)},
        {folder + "pond_water.bmp", GlowBmp(kPondBlue, Full)},
        {folder + "alpha_center.tga", GlowTga(kWaterBlue, Rim)},
        {folder + "ac_center2.tga", GlowTga(kLightYellow, Soft)},
        // The shockwaves' arrowheads and spiral arms.
        {folder + "shockwave_c.bmp", GlowBmp(kThunderBlue, Rim)},
        // The vine heads that shoot toward a target.
        {folder + "blue_ivy.bmp", GlowBmp(kWaterBlue, Full)},
        // The snow flurry's two flakes.
        {folder + "E9_snow03.tga", GlowTga(kThunderWhite, Soft)},
        {folder + "E9_snow02.tga", GlowTga(kThunderWhite, Full)},
    };
    // The crackling ball flickers between a full and a soft glow.
    for (char frame = 'a'; frame <= 'f'; ++frame)
        files.push_back({folder + "thunder_ball_" + frame + ".bmp",
                         GlowBmp(frame % 2 ? kThunderBlue : kThunderWhite, frame % 2 ? Full : Soft)});
    // Frames a, b and c give soft, full, soft, so the middle frame is the brightest.
    for (char frame = 'a'; frame <= 'c'; ++frame)
        files.push_back({folder + "water_out_" + frame + ".bmp", GlowBmp(kWaterBlue, frame == 'b' ? Full : Soft)});
    // The thrown shards, the falling flashes of lightning and of stone.
    files.push_back({folder + "throw.bmp", GlowBmp(kThunderWhite, Rim)});
    // The name is stored in code page 949 bytes; if the conversion yields nothing, the UTF-8 bytes
    // are used instead.
    files.push_back({folder + tables::ToCp949("번개1.bmp").value_or("번개1.bmp"), GlowBmp(kThunderWhite, Full)});
    files.push_back({folder + "stone_part.bmp", GlowBmp(kStoneGrey, Full)});

    const std::string spriteFolder = "data/sprite/" + tables::ToCp949("이팩트/").value_or("이팩트/");
    // One action serves both sprites below, because they differ only in palette.
    const sprites::ActData act = SparkAct();
    for (const auto& [name, spr] : {std::pair{"Sight", Dot(kLightYellow, kFireOrange)},
                                    std::pair{"particle2", Dot(kSparkleWhite, kThunderBlue)}}) {
        files.push_back({spriteFolder + name + ".spr", AsString(sprites::WriteSpr(spr))});
        files.push_back({spriteFolder + name + ".act", AsString(sprites::WriteAct(act))});
    }
    return files;
}

}  // namespace sampleworld
