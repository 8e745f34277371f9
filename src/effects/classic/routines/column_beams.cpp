/*
 * Launches primitives for columns, waterfalls, beams, pillars and bars, and fills in the start
 * values of their layers. Each launcher does so once, on frame 0. The beams, cloud arcs, pillars
 * and bars go on following the master on later frames, while the columns and waterfalls follow it
 * on frame 0 only. A column writes the effect's target point first and then copies it into its
 * layers as their end, so that order matters. The quake works differently: it sends two camera
 * messages and launches four separate primitives, setting no layers.
 */
#include "effects/classic/routines/column_beams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "actors/able_to_make_effect.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/band_launch.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_actor_launch.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_neighbours.h"

namespace {

// The layer's four vectors: its position, its start, its second position
// and its end.
constexpr int kPos = 0, kStart = 1, kPos2 = 2, kEnd = 3;

constexpr const char* kCloud = "effect\\cloud11.tga";

// --- Columns ---

struct ColumnLook {
    int16_t alpha;
    float baseLength, lengthStep, topLength;
};
// Gives the first three layers lengths that grow by a step and the last layer a length of its own.
// Variant 0 gets alpha 40 and lengths 2, 3, 4 and then 2; variant 1 doubles those lengths to 4, 6,
// 8 and 4; variant 2 halves them to 1, 1.5, 2 and 1 with alpha 30.
ColumnLook CloudColumnLook(int variant)
{
    const int16_t alpha = variant == 2 || variant == 12 || variant == 13 ? 30 : variant == 10 ? 25 : variant == 11 ? 0 : 40;
    if (variant == 1 || variant == 11) return {alpha, 4, 2, 4};
    if (variant == 2 || variant == 12 || variant == 13) return {alpha, 1, 0.5f, 1};
    return {alpha, 2, 1, 2};
}

// Reads the effect's target point as the column's end, so the caller must have set it before this
// call. It also resets the layer's count to 0, so any other count has to be written afterwards.
// The layers start 25 degrees apart: 0, 25, 50 and 75.
void ColumnLayer(PrimLayer& layer, const CQvnEffect& effect, int16_t alpha, float length, int k)
{
    layer.m_active = 1;
    layer.m_count = 0;
    layer.m_radius = 0;
    layer.m_alpha = alpha;
    layer.m_scale = length;
    layer.m_param[0] = length;
    layer.m_angle = int16_t(25 * k);
    layer.m_vec[kStart] = effect.m_pos;
    layer.m_vec[kEnd] = effect.m_targetPos;
}

// --- Waterfalls ---

constexpr std::array<float, 4> kSheetLengths = {80, 67, 54, 41};
constexpr float kSheetStep = 40;

void SheetHeights(PrimLayer& layer)
{
    // Fills the first 20 values with even steps from 0 up to 760.
    for (int i = 0; i < 20; ++i) layer.m_param[i] = kSheetStep * float(i);
}

// A launch value cut to a whole number that fits the byte it goes in.
uint8_t WholeByte(float value)
{
    // NaN and infinities are dealt with first because converting them to int is undefined. The
    // rest is clamped, cut toward zero and wrapped into the byte: 2.9 gives 2, 300 gives 255 and
    // -1 gives 255, the same bits as a signed -1.
    if (!std::isfinite(value)) return 0;
    return uint8_t(int(std::clamp(value, -128.0f, 255.0f)));
}

// --- Link beams ---

constexpr float kBeamLift = 8;

// The shared body of the three link beams, which differ in texture, alpha, width and style. The
// effect's target point is not a place here: its y holds the id of the actor to link to. Both ends
// are read once, on frame 0.
void LinkBeam(CQvnEffect& effect, const char* texture, int16_t alpha, float width, float style)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kActorLink, texture);
    PrimLayer& layer = routine::UseLayer(prim, 0);
    layer.m_alpha = alpha;
    layer.m_radius = 0;
    layer.m_scale = width;
    layer.m_param[4] = style;
    layer.m_vec[kStart] = effect.m_pos;
    const float id = effect.m_targetPos.y;
    layer.m_param[0] = id;
    // An id of 0 or less is not looked up and counts as no target.
    const CAbleToMakeEffect* target = id > 0 ? prim::ActorNamed(id) : nullptr;
    if (!target) {
        // The primitive has already been launched by now, so a beam without a target is switched
        // off through its layer and not by skipping the launch.
        layer.m_active = 0;
        return;
    }
    const float* at = target->m_position;
    // Smaller y is higher, so taking 8 away ends the beam above the actor's own position.
    layer.m_vec[kEnd] = {at[0], at[1] - kBeamLift, at[2]};
}

// --- Quake ---

constexpr int kQuakeChunks = 4;

// --- Light pillars ---

struct PillarShaft {
    int16_t alpha, age;
};
// Only variants 10 to 19 take their age from the effect's lifetime, 90 frames before its end: a
// lifetime of 600 gives 510. Other variants keep the given age. The result must fit 16 bits, so
// lifetimes from 30001 up give 30000 and very low ones stop at -32768.
int16_t PillarSinkAge(const CQvnEffect& effect, int variant, int16_t given)
{
    if (variant < 10 || variant > 19) return given;
    const int duration = effect.m_lifetime;
    return int16_t(duration < 30001 ? std::max(duration - 90, -32768) : 30000);
}

} // namespace

void LaunchRisingCloudColumn(CQvnEffect& effect, const char* texture, int variant)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kPentagonColumn, texture);
    const C3dVector at = effect.m_pos;
    // Must come before the layers are filled, since ColumnLayer copies this point as their end.
    // Subtracting from y raises it.
    effect.m_targetPos = variant == 10 ? C3dVector{at.x - 15, at.y - 60, at.z - 15}
                                       : C3dVector{at.x - 70, at.y - 300, at.z - 70};
    const ColumnLook look = CloudColumnLook(variant);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        const float length = k < 3 ? look.baseLength + look.lengthStep * float(k) : look.topLength;
        ColumnLayer(layer, effect, look.alpha, length, k);
        // Has to follow ColumnLayer, which sets the count to 0; the fourth layer thus starts 180
        // counts ahead of the others.
        if (k == 3) layer.m_count = 180;
        layer.m_bytes[0] = uint8_t(variant);
    }
}

void LaunchShortColumn(CQvnEffect& effect, const char* texture, int style)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kBreathingConeBand, texture);
    effect.m_targetPos = {effect.m_pos.x, effect.m_pos.y - 40, effect.m_pos.z};
    for (int k = 0; k < 3; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        // Only three layers are set, with lengths 3, 3.5 and 4.
        ColumnLayer(layer, effect, 30, 3 + 0.5f * float(k), k);
        layer.m_bytes[0] = uint8_t(style);
    }
}

void LaunchWaterfall(CQvnEffect& effect, int mirror, int scale, int textureSet)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kScrollingStrip, "");
    if (textureSet == 1)
        routine::SetPrimTextures(prim, {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"});
    else
        routine::SetPrimTextures(prim, {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"});
    // The squeeze comes from the effect's own first parameter, so the effect must have it before
    // frame 0.
    const uint8_t squeeze = WholeByte(effect.m_param[0]);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_alpha = 80;
        layer.m_bytes[0] = uint8_t(mirror);
        // Radii run 36 to 39, or 18 to 21 for any scale other than 0; each sheet is one unit wider
        // than the one before and, through its z, one unit further along.
        layer.m_radius = float(k) + (scale == 0 ? 36.0f : 18.0f);
        layer.m_bytes[2] = squeeze;
        SheetHeights(layer);
        layer.m_vec[kPos].z = float(k) - 1;
        layer.m_scale = kSheetLengths[size_t(k)];
        layer.m_bytes[1] = 0;
    }
}

void LaunchWaterfallVariant(CQvnEffect& effect, int mirror, int variant, int textureSet)
{
    if (effect.m_frame != 0) return;
    routine::FollowMaster(effect);
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kScrollingStrip, "");
    if (textureSet == 10)
        routine::SetPrimTextures(prim, {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"});
    else
        routine::SetPrimTextures(prim, {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"});
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_alpha = variant == 10 ? 70 : 120;
        layer.m_bytes[0] = uint8_t(mirror);
        layer.m_radius = float(k) + 36;
        layer.m_bytes[2] = 10;
        SheetHeights(layer);
        layer.m_vec[kPos].z = 0.25f * float(k) - 1;
        // Variant 1 gives short sheets of 30, 24, 18 and 12. Any variant other than 0 and 1, such
        // as 10, gets length 0.
        layer.m_scale = variant == 0 ? kSheetLengths[size_t(k)] : variant == 1 ? 30.0f - 6.0f * float(k) : 0.0f;
        layer.m_bytes[1] = variant == 10 ? 10 : 1;
    }
}

void LaunchLinkBeam(CQvnEffect& effect, int variant)
{
    LinkBeam(effect, kCloud, 45, 0.4f, variant == 2 ? 4.0f : 0.0f);
}

void LaunchLinkBeamThin(CQvnEffect& effect) { LinkBeam(effect, "effect\\alpha_center.tga", 0, 0.2f, 2.0f); }

void LaunchLinkBeamWide(CQvnEffect& effect) { LinkBeam(effect, "effect\\alpha_center.tga", 0, 0.7f, 3.0f); }

void LaunchCloudArcs(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kRaisedRings, kCloud);
    prim.m_size = 4;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = routine::UseLayer(prim, k);
        layer.m_scale = 8;
        layer.m_alpha = 0;
        layer.m_tilt = 90;
        layer.m_mode = 0;
        // Each arc is 20 degrees shorter but starts 10 degrees later, so the start angle plus half
        // the span is 45 for all four: 0 + 45, 10 + 35, 20 + 25, 30 + 15.
        layer.m_arcSpan = int16_t(90 - 20 * k);
        layer.m_angle = int16_t(10 * k);
        layer.m_radius = 3.0f + 0.2f * float(k);
        std::fill(std::begin(layer.m_param), std::end(layer.m_param), 3.0f - 0.5f * float(k));
    }
    routine::PlayRoutineWave(effect, "_heal_effect.wav");
}

void LaunchQuakeDebris(CQvnEffect& effect)
{
    if (effect.m_frame != 0) return;
    // The game mode reads the strength's three values while the message is
    // handled; the first goes as a whole number.
    static constexpr int32_t kStrength = 1;
    // Static because the message carries the addresses of these values, not the values.
    static constexpr float kSwing = 0.24f, kDamping = 0.2f;
    IClassicEffectGame& game = shell::Need<IClassicEffectGame>();
    game.SendModeMsg(IClassicEffectGame::kShakeCamera, 1, 0, 0);
    game.SendModeMsg(IClassicEffectGame::kShakeStrength, reinterpret_cast<intptr_t>(&kStrength),
                     reinterpret_cast<intptr_t>(&kSwing), reinterpret_cast<intptr_t>(&kDamping));
    for (int i = 0; i < kQuakeChunks; ++i) {
        CEffectPrim& p = qvn::Launch(effect, prim_kind::kPulsingPyramid);
        p.m_lifetime = effect.m_lifetime;
        p.m_flags = 1;
        p.m_ownerOffset = {0, 10, 0};
        // Converted to float before dividing, which keeps the hundredths: sizes run from 3.00 to
        // 3.49.
        p.m_size = float(300 + routine::RandBelow(50)) / 100;
        p.m_height = 18;
        p.m_angle = float(routine::RandBelow(360));
        p.m_pitch = float(60 + routine::RandBelow(40));
        // Built from the pitch and angle drawn just above, so both must be set first.
        p.m_dirMatrix = qvn::PitchThenAngle(p.m_pitch, p.m_angle);
        p.m_shapeMatrix = p.m_dirMatrix;
        p.m_speed = 1;
        p.m_speedAccel = 0.01f;
        p.m_alpha = 20;
        p.m_randInterval = 15;
        p.m_changeFrame = 12;
        p.m_nextSpeed = -1.2f;
        p.m_nextSpeedAccel = 0;
        // Counted back from the lifetime copied above: a lifetime of 100 starts the fade at 90.
        p.m_fadeOutFrame = p.m_lifetime - 10;
        qvn::SetTexture(p, i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
    }
}

void LaunchLightPillar(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kTracedBorder, texture);
    prim.m_size = 0;
    const int group = variant / 10;  // 0, 1 or 2
    const bool odd = variant % 2 != 0;
    // The shafts: alpha and the age they start sinking at.
    const PillarShaft shaft = group == 2 ? (odd ? PillarShaft{32, 2140} : PillarShaft{65, 2170})
                                         : (odd ? PillarShaft{32, 2385} : PillarShaft{65, 2415});
    // Odd variants have a base 1.5 larger than even ones. Variant 21 starts at 8.5, so its two
    // shafts get 8.5 and 8.9.
    float shaftBase = odd ? 14 : 12.5f;
    if (group != 0) shaftBase = odd ? 8.5f : 7;
    for (int i = 0; i < 2; ++i) {
        PrimLayer& layer = routine::UseLayer(prim, i);
        layer.m_scale = float(i) + (odd ? 20.0f : 30.0f);
        layer.m_param[4] = float(variant);
        layer.m_alpha = shaft.alpha;
        layer.m_mode = PillarSinkAge(effect, variant, shaft.age);
        layer.m_param[0] = layer.m_param[1] = 0.4f * float(i) + shaftBase;
    }
    // The rings.
    float ringStep = 53.2f, ringSize = odd ? 14.8f : 13.3f;
    if (group != 0) ringStep = 30.2f, ringSize = odd ? 9.3f : 7.8f;
    for (int j = 0; j < 2; ++j) {
        PrimLayer& layer = routine::UseLayer(prim, 2 + j);
        layer.m_scale = float(j) + (odd ? 22.0f : 32.0f);
        layer.m_alpha = 15;
        layer.m_param[4] = float(variant);
        // Odd variants are shifted by half a step, so their rings fall between those of the even
        // ones: variant 0 gives 0 and 53.2, variant 1 gives 26.6 and 79.8.
        layer.m_radius = ringStep * float(j) + (odd ? ringStep / 2 : 0.0f);
        layer.m_param[0] = layer.m_param[1] = ringSize;
        layer.m_param[3] = variant < 10 ? 26.6f : 18.6f;
        layer.m_mode = PillarSinkAge(effect, variant, variant > 19 ? 2170 : 2415);
    }
}

void LaunchBarCross(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = routine::LaunchBandPrim(effect, prim_kind::kPulsingWalls, texture);
    prim.m_size = 0;
    for (int k = 0; k < 4; ++k) {
        // Layers are taken directly here, without UseLayer, so each case sets m_active itself. An
        // unknown variant sets no ends and no active flag.
        PrimLayer& layer = prim.m_layer[k];
        layer.m_count = 0;
        layer.m_arcSpan = int16_t(routine::RandBelow(360));
        C3dVector& from = layer.m_vec[kPos2];
        C3dVector& to = layer.m_vec[kPos];
        switch (variant) {
        case 0:
            layer.m_active = 1;
            // Starts lie anywhere from -20 to 19 on both axes, and every bar ends at the centre.
            from.x = float(routine::RandBelow(40) - 20);
            from.z = float(routine::RandBelow(40) - 20);
            to.x = to.z = 0;
            layer.m_alpha = 15;
            break;
        case 1:
        case 2: {
            layer.m_active = 1;
            // Layers 0 and 1 cross from z -3 to 3, layers 2 and 3 from x -3 to 3. The end mirrors
            // the start, so each bar passes through the centre: r = 2 runs from (2, -3) to (-2,
            // 3).
            const float r = float(routine::RandBelow(7) - 3);
            if (k < 2) from.x = r, from.z = -3, to.x = -r, to.z = 3;
            else from.x = -3, from.z = r, to.x = 3, to.z = -r;
            layer.m_alpha = 50;
            layer.m_param[0] = float(variant);
            break;
        }
        case 3:
        case 4:
            // Two bars at right angles; layers 2 and 3 still get the second bar's ends but stay
            // inactive.
            layer.m_active = k < 2 ? 1 : 0;
            if (k == 0) from.x = 6, from.z = 0, to.x = -6, to.z = 0;
            else from.x = 0, from.z = -6, to.x = 0, to.z = 6;
            layer.m_alpha = 100;
            layer.m_param[0] = float(variant);
            break;
        default: break;
        }
    }
}
