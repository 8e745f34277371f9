/*
 * Paints six effect textures and three sprite motes in memory and returns them as pairs of path
 * and content. Each texture is a square of kEffectTextureSize: the round glows take their
 * brightness from a falloff function of the distance d, while the magic ring uses the shared ring
 * band. The motes recolour the spark sprite and reuse its animation.
 */
#include "sample_pillar_motes.h"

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

constexpr uint32_t kPaleWhite = 0xF0F4FF, kSignWhite = 0xFFFFFF, kCurseViolet = 0xB060E0;
constexpr uint32_t kFlameOrange = 0xFF8030, kMagicRed = 0xE03828;
constexpr uint32_t kPoisonGreen = 0xB0F070, kBreathDark = 0x603030, kSmokeGrey = 0xB0B0B0;
constexpr uint32_t kHaloGold = 0xFFE0A0;

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Full brightness up to d = 0.4, then a straight fall to 0 at d = 1: 0.7 gives 0.3 / 0.6 = 0.5.
// Past 1 the result turns negative.
double Full(double d) { return d <= 0.4 ? 1 : (1 - d) / 0.6; }
// A ring: bright at two thirds of the radius, dark in the middle.
double Rim(double d) { return d < 0.4 ? 0 : d < 0.7 ? (d - 0.4) / 0.3 : (1 - d) / 0.3; }

std::string GlowTga(uint32_t colour, double (*falloff)(double))
{
    return AsString(bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize,
                                         RoundGlowPixels(kEffectTextureSize, colour, falloff)}));
}

std::string GlowBmp(uint32_t colour, double (*falloff)(double))
{
    // 24-bit pixels carry no alpha, so only the glow's colours reach the file.
    return AsString(bitmaps::WriteBmp24({kEffectTextureSize, kEffectTextureSize,
                                         RoundGlowPixels(kEffectTextureSize, colour, falloff)}));
}

// The sparks' dot in other colours.
sprites::SprFile Dot(uint32_t core, uint32_t rim)
{
    sprites::SprFile spr = SparkSprite();
    // Only palette entries 1 and 2 change and the pixels keep their indices, so each dot has the
    // spark's shape and can share its animation.
    sprites::SetPaletteColour(spr, 1, core);
    sprites::SetPaletteColour(spr, 2, rim);
    return spr;
}

}  // namespace

std::vector<SampleFile> SamplePillarMotes()
{
    const std::string folder = "data/texture/effect/";
    std::vector<SampleFile> files = {
        {folder + "fashasha.tga", GlowTga(kPaleWhite, Full)},
        {folder + "party.tga", GlowTga(kSignWhite, Rim)},
        {folder + "curse.bmp", GlowBmp(kCurseViolet, Rim)},
        {folder + "fire_ivy.bmp", GlowBmp(kFlameOrange, Full)},
        {folder + "magic_red.tga", AsString(bitmaps::WriteTga32({kEffectTextureSize, kEffectTextureSize,
                                                                RingBandPixels(kMagicRed)}))},
        {folder + "xv_kitat_sunez.tga", GlowTga(kHaloGold, Full)},
    };
    const std::string spriteFolder = "data/sprite/" + tables::ToCp949("이팩트/").value_or("이팩트/");
    const std::string smoke = tables::ToCp949("굴뚝연기").value_or("smoke");
    const sprites::ActData act = SparkAct();
    // The names are built as std::string so that the three pairs have one type, which the braced
    // list needs.
    for (const auto& [name, spr] : {std::pair{std::string("particle3"), Dot(kPoisonGreen, kPaleWhite)},
                                    std::pair{std::string("DarkBreath"), Dot(kBreathDark, kMagicRed)},
                                    std::pair{smoke, Dot(kSmokeGrey, kPaleWhite)}}) {
        files.push_back({spriteFolder + name + ".spr", AsString(sprites::WriteSpr(spr))});
        files.push_back({spriteFolder + name + ".act", AsString(sprites::WriteAct(act))});
    }
    return files;
}

}  // namespace sampleworld
