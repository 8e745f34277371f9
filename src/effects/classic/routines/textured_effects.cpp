/*
 * Launches primitives that show one picture or a run of pictures, and fills in the layer values
 * that their kinds draw from. Each routine lets the effect follow its master on every call, then
 * launches on frame 0 or, for the burst and the sparks, at a fixed interval. Routines with a
 * single texture go through LaunchOnce; the others repeat its steps because they load several
 * pictures or launch more than once. Sizes and angles that come with the launch sit in the
 * effect's m_param and are checked before use, with a default for values out of range. No state is
 * kept here between calls.
 */
#include "effects/classic/routines/textured_effects.h"

#include <cmath>
#include <utility>
#include <vector>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::RandBelow;
using routine::RandSigned;
using routine::RandStep;

// --- The launch arguments ---

// A size from the launch argument when it is at least `least` (and a
// number), else the default.
float LaunchSize(float given, float least, float fallback)
{
    // The finite test is there for infinity, which would pass the comparison. With a least of 20
    // and a default of 40, an argument of 15 gives 40 and one of 20 stays 20.
    return std::isfinite(given) && given >= least ? given : fallback;
}

// Whole degrees from the launch argument when they lie in 0..359, else the
// default.
int16_t LaunchDegrees(float given, int16_t fallback)
{
    // The range test also keeps the cast within int16_t, and NaN fails it and takes the default.
    // The fraction is cut off, so 359.9 becomes 359; -0.5 is out of range and takes the default.
    return given >= 0 && given < 360 ? int16_t(given) : fallback;
}

// The primitive's one texture and its first layer, cleared and on.
PrimLayer& FirstLayer(CEffectPrim& prim)
{
    // Clearing comes first because it would wipe anything set earlier. Callers must therefore fill
    // in their layer values after this call.
    routine::ClearLayers(prim);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_count = 0;
    return layer;
}

// A primitive of `kind` on frame 0 with the one texture given and its first
// layer on; null on any other frame.
PrimLayer* LaunchOnce(CQvnEffect& effect, int kind, std::string_view texture)
{
    // Done before the frame test, so the effect keeps following its master on the frames that
    // return null.
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return nullptr;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    routine::SetPrimTextures(prim, {texture});
    prim.m_size = 0;
    // The pointer leads into the primitive itself, so callers write straight to its layer and must
    // test for null first.
    return &FirstLayer(prim);
}

// --- The static burst ---

constexpr int kBurstLastFrame = 80;
// With the last frame at 80, the multiples of 25 give launches on 0, 25, 50 and 75.
constexpr int kBurstEvery = 25;
constexpr int kBurstCrackleFrames[] = {10, 20, 50, 80};
constexpr const char* kBurstCrackle = "effect\\qx_zedelidupuf.wav";

// The style byte of the burst's picture by effect id; 0 (the plain
// picture) for an id that names none.
uint8_t BurstStyle(int effectId)
{
    switch (effectId) {
    case 970: return 20;
    case 971: return 18;
    case 972: return 17;
    case 973: return 19;
    default: return 0;
    }
}

// --- The sparks ---

constexpr int kSparkLastFrame = 20;
constexpr int kSparkEvery = 4;
constexpr int kWideSparks = 2;

// The random ranges for one spark. Its size is sizeBase plus 0.1 times a random step below
// sizeSteps, and reach bounds its sideways scatter.
struct SparkLook {
    int layers;
    float sizeBase;
    int sizeSteps;
    int reach;
    uint8_t style;
};

SparkLook SparkLookOf(int variant)
{
    switch (variant) {
    // Two sparks sized 2.0 to 3.0; the other looks have four sparks sized 1.5 to 2.4.
    case kWideSparks: return {2, 2.0f, 11, 9, 11};
    case 1: return {4, 1.5f, 10, 3, 1};
    case 3: return {4, 1.5f, 10, 3, 18};
    default: return {4, 1.5f, 10, 3, 11};
    }
}

// --- The water splash ---

struct SplashSeries {
    const char* stem;
    int first, last;
};
// The order counts, because the series are joined into one list. They hold 30, 30, 27 and 30
// pictures and so start at positions 0, 30, 60 and 87; changing a range shifts every series after
// it.
constexpr SplashSeries kSplashSeries[] = {
    {"effect\\W_C_water_", 0, 29},
    {"effect\\W_B_water_", 0, 29},
    {"effect\\W_bubble", 1, 27},
    {"effect\\W_A_water_", 0, 29},
};

// --- The swirls ---

constexpr int kWaterSwirl = 2;
constexpr float kSquareHeight = -2.0f;

} // namespace

void ProcessStaticBurst(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    const int frame = effect.m_frame;
    if (frame >= 0 && frame <= kBurstLastFrame && frame % kBurstEvery == 0) {
        CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFrameFade, effect.m_lifetime);
        routine::SetPrimTextures(prim, {"effect\\tv-1.bmp", "effect\\tv-2.bmp", "effect\\tv-3.bmp", "effect\\tv-4.bmp",
                                        "effect\\tv-5.bmp", "effect\\tv-6.bmp", "effect\\tv-7.bmp", "effect\\tv-8.bmp"});
        prim.m_size = 0;
        PrimLayer& layer = FirstLayer(prim);
        const C3dVector& t = effect.m_targetPos;
        layer.m_alpha = 200;
        const float asked = effect.m_param[0];
        // Zero, negative, infinite and NaN arguments all give 30.
        layer.m_radius = std::isfinite(asked) && asked > 0 ? asked : 30;
        layer.m_arcSpan = 120;
        layer.m_param[10] = 1.0f;
        layer.m_param[8] = 0;
        // The burst is placed over the target, but the height in m_vec[2] below is taken from the
        // effect's own position, 10 units above it.
        layer.m_vec[0] = {t.x, t.y - 35, t.z};
        layer.m_vec[2].y = effect.m_pos.y - 10;
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_bytes[0] = 0;
        layer.m_bytes[4] = uint8_t(variant);
        // The look depends on the effect id, not on the variant, which travels separately in
        // m_bytes[4].
        layer.m_bytes[2] = BurstStyle(effect.m_effectId);
    }
    if (frame == 0) {
        routine::PlayRoutineWave(effect, "effect\\wizard_meteo.wav");
        routine::PlayRoutineWave(effect, "effect\\hunter_blastmine.wav");
    }
    // Tested apart from the launches, since of these frames only 50 is also a launch frame.
    for (int f : kBurstCrackleFrames)
        if (frame == f) routine::PlayRoutineWave(effect, kBurstCrackle);
}

void LaunchIceSticks(CQvnEffect& effect, std::string_view texture, int style)
{
    PrimLayer* first = LaunchOnce(effect, prim_kind::kShrinkingStreak, texture);
    if (!first) return;
    // LaunchOnce hands back only the first layer, so the primitive is reached through the effect's
    // m_lastPrim. No other launch may come between the two, or the loop would fill in the wrong
    // primitive.
    CEffectPrim& prim = *effect.m_lastPrim;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        // Starting ages of 0, -10, -20 and -30 bring the sticks in one after another.
        layer.m_count = -10 * k;
        layer.m_radius = 20;
        layer.m_bytes[2] = 2;
        // The heights are 30, 20, 10 and 0 units above the effect, so the top stick starts first
        // and the last one stands at the effect's own height.
        layer.m_vec[2].y = effect.m_pos.y - float(30 - 10 * k);
        layer.m_arcSpan = 215;
        layer.m_param[8] = 0;
        layer.m_alpha = 255;
        layer.m_vec[0].x = effect.m_pos.x;
        layer.m_vec[0].z = effect.m_pos.z;
        layer.m_angle = 0;
        layer.m_bytes[0] = 0;
        layer.m_bytes[4] = uint8_t(style);
    }
}

void LaunchWaterSplash(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kPanelPillar, effect.m_lifetime);
    // The lower, upper, bubble and lid series, in the order the kind reads.
    std::vector<CTexture*> frames;
    // Each series is loaded into the primitive's own list and copied out before the next load,
    // which is how the four runs end up in one list.
    for (const auto& [stem, first, last] : kSplashSeries) {
        routine::SetNumberedTextures(prim, stem, ".tga", first, last);
        frames.insert(frames.end(), prim.m_texList.begin(), prim.m_texList.end());
    }
    prim.m_texList = std::move(frames);
    // Set again for the joined list of 117, since the last load dealt with its own 30 pictures
    // only.
    prim.m_texFrameCount = int(prim.m_texList.size());
    PrimLayer& layer = FirstLayer(prim);
    layer.m_alpha = 230;
    layer.m_vec[0].z = 0;
    layer.m_radius = LaunchSize(effect.m_param[0], 20, 40);
    const float turn = effect.m_param[1];
    // Negative turns are allowed here, unlike in LaunchDegrees. A full turn or more is not wrapped
    // but dropped: -90.5 becomes -90, while 450 and NaN become 0.
    layer.m_angle = turn < 360 && turn > -360 ? int16_t(turn) : 0;
}

void LaunchPokSparks(CQvnEffect& effect, std::string_view texture, int variant)
{
    routine::FollowMaster(effect);
    const int frame = effect.m_frame;
    // Frames 0, 4, 8, 12, 16 and 20 pass, so one effect launches six primitives.
    if (frame < 0 || frame > kSparkLastFrame || frame % kSparkEvery != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kSparkFountain, effect.m_lifetime);
    // The wide variant puts its one texture in both places of the pair; the other variants ignore
    // the texture argument.
    if (variant == kWideSparks)
        routine::SetPrimTextures(prim, {texture, texture});
    else
        routine::SetPrimTextures(prim, {"effect\\pok1.tga", "effect\\pok3.tga"});
    prim.m_size = 0;
    prim.m_pos = effect.m_pos;
    routine::ClearLayers(prim);
    const SparkLook look = SparkLookOf(variant);
    const C3dVector at = effect.m_pos;
    for (int k = 0; k < look.layers; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_radius = RandStep(look.sizeBase, 0.1f, look.sizeSteps);
        const float x = at.x + float(RandSigned(look.reach));
        const float z = at.z + float(RandSigned(look.reach));
        layer.m_vec[0] = {x, at.y - 6, z};
        layer.m_param[8] = 0;
        layer.m_alpha = 0;
        layer.m_angle = 0;
        layer.m_param[1] = 0;
        // A random value from 0.20 to 0.39, drawn anew for each spark.
        layer.m_param[2] = RandStep(0.20f, 0.01f, 20);
        layer.m_arcSpan = 0;
        layer.m_bytes[0] = 0;
        layer.m_bytes[1] = 1;
        layer.m_bytes[2] = look.style;
        layer.m_param[7] = 0;
    }
    // Only the first of the six launches may sound, and variants 2 and 3 stay silent.
    if (frame != 0) return;
    if (variant == 0) routine::PlayRoutineWave(effect, "_heal_effect.wav", -40);
    // The drawing-in breath, in the client's code page.
    if (variant == 1) routine::PlayRoutineWave(effect, "effect\\\xc8\xed\xb1\xe2.wav", -80);
}

void LaunchTextureSwirl(CQvnEffect& effect, int variant, int angle)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kPulsingSquare, effect.m_lifetime);
    // The runs hold 13 torch, 51 water and 9 dust pictures; any variant other than 1 and 2 gets
    // the dust.
    if (variant == 1)
        routine::SetNumberedTextures(prim, "effect\\torch_red", ".bmp", 1, 13);
    else if (variant == kWaterSwirl)
        routine::SetNumberedTextures(prim, "effect\\W_c_", ".tga", 0, 50);
    else
        routine::SetNumberedTextures(prim, "effect\\dust", ".bmp", 1, 9);
    PrimLayer& layer = FirstLayer(prim);
    layer.m_alpha = 200;
    layer.m_tilt = int16_t(RandBelow(360));
    layer.m_param[0] = kSquareHeight;
    layer.m_param[1] = 0;
    // The water swirl takes its size and angle from the launch and ignores the angle parameter;
    // the other two have a fixed size and use that parameter.
    if (variant == kWaterSwirl) {
        layer.m_radius = LaunchSize(effect.m_param[0], 5, 20);
        layer.m_angle = LaunchDegrees(effect.m_param[1], 45);
        layer.m_param[2] = 1.0f;
    } else {
        layer.m_radius = 18;
        layer.m_angle = int16_t(angle);
        layer.m_param[2] = 0;
    }
}

void LaunchFacingPicture(CQvnEffect& effect, std::string_view texture, int style)
{
    PrimLayer* layer = LaunchOnce(effect, prim_kind::kBurstSquares, texture);
    if (!layer) return;
    layer->m_param[0] = 0;
    layer->m_alpha = 0;
    layer->m_bytes[0] = 0;
    // With m_param[0] above, this zeroes entries 0 to 20, so the array must hold at least 21.
    for (int i = 1; i <= 20; ++i) layer->m_param[i] = 0;
    const bool large = style == 1 || style == 2;
    layer->m_radius = large ? 21.0f : 13.0f;
    // Styles 1 and 2 share a size but get bytes of their own, 6 and 7; every other style gets the
    // small size and 5.
    layer->m_bytes[4] = uint8_t(style == 1 ? 6 : style == 2 ? 7 : 5);
}

void LaunchCrossFadeSquare(CQvnEffect& effect, std::string_view first, std::string_view second)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kCrossFadeSquare, effect.m_lifetime);
    // Two pictures are needed, so this routine repeats the steps of LaunchOnce, which sets only
    // one.
    routine::SetPrimTextures(prim, {first, second});
    PrimLayer& layer = FirstLayer(prim);
    // A size below 5 falls back to 20, and an angle outside 0 to 359 falls back to 45, the same
    // limits as for the water swirl.
    layer.m_radius = LaunchSize(effect.m_param[0], 5, 20);
    layer.m_angle = LaunchDegrees(effect.m_param[1], 45);
    layer.m_tilt = int16_t(RandBelow(360));
    layer.m_param[0] = kSquareHeight;
    layer.m_param[1] = 0;
}

void LaunchCirclingOrb(CQvnEffect& effect, std::string_view texture, int style)
{
    PrimLayer* layer = LaunchOnce(effect, prim_kind::kCirclingEmitter, texture);
    if (!layer) return;
    layer->m_radius = 2.5f;
    // The actor that receives the motes, by id.
    layer->m_param[10] = effect.m_targetPos.y;
    layer->m_param[13] = layer->m_param[14] = layer->m_param[15] = 0;
    // Four independent random angles in whole degrees, so two orbs launched together do not move
    // in step.
    for (int i = 0; i < 4; ++i) layer->m_param[i] = float(RandBelow(360));
    layer->m_vec[1].x = 5.0f;
    layer->m_vec[2] = {-30, -40, 0};
    layer->m_bytes[0] = uint8_t(style);
}

void LaunchBobbingNote(CQvnEffect& effect, std::string_view texture, int variant)
{
    PrimLayer* layer = LaunchOnce(effect, prim_kind::kBobbingGlow, texture);
    if (!layer) return;
    layer->m_radius = 6;
    layer->m_param[8] = 0;
    layer->m_alpha = 120;
    layer->m_vec[0].x = effect.m_pos.x;
    layer->m_vec[0].z = effect.m_pos.z;
    // The height goes into m_vec[2].y while the ground position sits in m_vec[0]; here it is 6
    // units above the effect.
    layer->m_vec[2].y = effect.m_pos.y - 6;
    layer->m_angle = int16_t(RandBelow(360));
    layer->m_arcSpan = 45;
    layer->m_bytes[0] = 0;
    layer->m_bytes[1] = variant == 1 ? 1 : 0;
}

void LaunchGlowingTree(CQvnEffect& effect, std::string_view texture, int variant)
{
    PrimLayer* layer = LaunchOnce(effect, prim_kind::kMarkGlow, texture);
    if (!layer) return;
    layer->m_radius = 36;
    // The tree takes the effect's own height with no lift, unlike the note.
    layer->m_vec[2].y = effect.m_pos.y;
    layer->m_bytes[2] = 19;  // the two green passes
    layer->m_param[10] = 0;  // a square, not a rhombus
    layer->m_arcSpan = 135;
    layer->m_param[8] = 0;
    layer->m_alpha = 0;
    layer->m_vec[0].x = effect.m_pos.x;
    layer->m_vec[0].z = effect.m_pos.z;
    layer->m_angle = int16_t(RandBelow(360));
    layer->m_bytes[0] = 0;
    layer->m_bytes[4] = uint8_t(variant);
}
