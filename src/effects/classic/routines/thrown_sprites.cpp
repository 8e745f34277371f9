/*
 * Launches thrown, falling and standing picture primitives: boomerangs, items, icons, torches,
 * snow and camera-facing sprites. Each routine lets the effect follow its master, returns on
 * frames it does not launch on, and then gets a primitive with cleared layers from LaunchPicture
 * and fills in its values. LaunchPicture must come first, because it clears what the layers held.
 * Positions come from the effect, the target point or both, and negative y is up. The facing
 * sprites take their look from a table by style, and one style takes its height from the master's
 * act data.
 */
#include "effects/classic/routines/thrown_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "actors/render_object.h"
#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "files/formats/act_records.h"
#include "files/formats/act_res.h"

namespace {

using routine::RandBelow;

constexpr const char* kBoomerangWave = "effect\\cru_shield boomerang.wav";
// The spinners of the volley start this far before the effect (15 steps of
// their speed), so that they pass over it.
constexpr float kVolleyLead = 37.5f;
// Frames 0, 3, 6, 9 and 12 launch, which makes five spinners.
constexpr int kVolleyEvery = 3, kVolleyLast = 12;
// A target under the thrower still gives its climb a finite ground run.
constexpr float kLeastRun = 1.0f;

// The remainder of a negative number is negative in C++, so 360 is added before the second
// remainder: -90 gives 270, and 450 gives 90.
int16_t Wrapped(int degrees) { return int16_t(((degrees % 360) + 360) % 360); }

// One picture primitive with the effect's lifetime and one texture: layer 0
// on at age 0, the trail layers on (at alpha 0) or off.
CEffectPrim& LaunchPicture(CQvnEffect& effect, int kind, const char* texture, bool trail)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    // A null texture leaves the list to the caller, which then loads a numbered run or several
    // pictures itself.
    if (texture) routine::SetPrimTextures(prim, {texture});
    prim.m_size = 0;
    routine::ClearLayers(prim);
    prim.m_layer[0].m_active = 1;
    prim.m_layer[0].m_count = 0;
    for (int k = 1; k < 4; ++k) {
        prim.m_layer[k].m_active = trail ? 1 : 0;
        prim.m_layer[k].m_alpha = 0;
    }
    return prim;
}

// The fixed look of a facing picture by style: size, height over the
// master, draw style, the second value and the spin start (-1: random).
struct FacingStyle {
    int style;
    float size;
    float height;  // added to the master's y (negative is up)
    uint8_t look;
    float second;
    int spin;
};
// Styles missing here, such as 5 to 9 and 20, get the first entry, so style 0 must stay at the
// front. For styles 10 to 13 the size equals ArgumentFactor times 100, so a launch argument of 100
// gives the same size as none.
constexpr FacingStyle kFacingStyles[] = {
    {0, 5.0f, -10, 2, 0, 135},  {1, 8, -30, 0, 1.0f, 120},  {2, 10, -10, 2, 0, 135}, {3, 8, -30, 3, 2.0f, 155},
    {4, 6, -30, 0, 0, 135},     {10, 70, 0, 10, 0, -1},     {11, 70, 0, 10, 0, -1},  {12, 120, 0, 12, 0, -1},
    {13, 300, 0, 12, 0, -1},    {14, 30, 0, 4, 0, -1},      {15, 30, 0, 15, 0, -1},  {16, 9.5f, 0, 5, 0, -1},
    {17, 9.5f, 0, 5, 0, -1},    {18, 9, 0, 5, 0, -1},       {19, 8, -30, 15, 0, -1}, {21, 24, -10, 4, 0, 90},
    {22, 4, -30, 16, 0, 135},
};

const FacingStyle& FindStyle(int style)
{
    for (const FacingStyle& s : kFacingStyles)
        if (s.style == style) return s;
    // The reference leads into the constant table, so it stays valid for callers.
    return kFacingStyles[0];
}

// The size of a style the launch argument scales: its factor, or 0 where
// the argument plays no part.
float ArgumentFactor(int style)
{
    // The styles listed scale with the launch argument; the rest keep the size in the table
    // whatever the argument is.
    switch (style) {
    case 10:
    case 11: return 0.7f;
    case 12: return 1.2f;
    case 13: return 3.0f;
    case 14:
    case 15: return 1.0f;
    case 16:
    case 17:
    case 18: return 0.9f;
    default: return 0;
    }
}

constexpr int kStatusStyle = 22;

} // namespace

// Height of the first layer in the master's first motion of its first action, scaled by 0.29: a
// layer y of -100 gives -29. It returns 0 when there is no master, act, motion or layer, and also
// when the layer's y is 0, so callers can't tell these cases apart.
float MasterClipHeight(const CQvnEffect& effect)
{
    if (!effect.m_master) return 0;
    const CActRes* act = effect.m_master->GetActRes();
    // Both tests must come before GetMotion(0, 0), which asks for an entry that an empty act does
    // not have.
    if (!act || act->GetActionCount() == 0 || act->GetAction(0).motions.empty()) return 0;
    const CActMotion& motion = act->GetMotion(0, 0);
    if (motion.layers.empty()) return 0;
    return 0.29f * float(motion.layers.front().y);
}

void LaunchBoomerang(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, kBoomerangWave);
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kBoomerangOrb, texture, true);
    prim.m_offset = effect.m_targetPos;
    PrimLayer& layer = prim.m_layer[0];
    const C3dVector& at = effect.m_pos;
    const C3dVector& target = effect.m_targetPos;
    // Stored as measured, so it may be 0; only the division for the climb below uses the least
    // run.
    layer.m_scale = routine::GroundDistance(at, target);
    layer.m_radius = 7.0f;
    layer.m_param[8] = 0;
    layer.m_alpha = 255;
    layer.m_vec[0] = {at.x, at.y - 8, at.z};
    layer.m_angle = 0;
    layer.m_param[1] = 2.0f;
    // Climb per step at a speed of 2. For a target 50 units away and 10 higher up, it is 2 / 50 *
    // -10 = -0.4, or -10 over the 25 steps of the flight.
    layer.m_param[2] = (2.0f / std::max(layer.m_scale, kLeastRun)) * (target.y - at.y);
    layer.m_arcSpan = 0;
}

void LaunchBoomerangVolley(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    if (f > kVolleyLast || f % kVolleyEvery != 0) return;
    if (f == 0) routine::PlayRoutineWave(effect, kBoomerangWave);
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kGhostProjectile, texture, true);
    PrimLayer& layer = prim.m_layer[0];
    // Each spinner gets its own random direction; the target point is not used.
    const int a = RandBelow(360);
    layer.m_angle = int16_t(a);
    // kVolleyLead is 15 times this speed, so the two must be changed together or the spinners no
    // longer reach the effect after 15 steps.
    layer.m_param[1] = 2.5f;
    const C3dVector& at = effect.m_pos;
    // The start lies behind the effect along the flight direction. At 90 degrees the cosine is 0,
    // so only z moves, by -37.5.
    layer.m_vec[0] = {at.x - kVolleyLead * CosDeg(a), at.y - 8, at.z - kVolleyLead * SinDeg(a)};
    layer.m_radius = 5.0f;
    layer.m_param[8] = 0;
    layer.m_alpha = 25;
    layer.m_arcSpan = 0;
}

void LaunchFallingItem(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kTumblingToken, texture, true);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_radius = variant == 0 ? 12.0f : variant == 4 ? 14.0f : 8.0f;
    layer.m_alpha = 0;
    // Variant 0 starts 115 up, variant 4 a random 115 to 170 up, and the others 80 up. The value
    // is stored as an offset, without the effect's position.
    const float drop = variant == 0 ? -115.0f : variant == 4 ? -115.0f - float(RandBelow(56)) : -80.0f;
    layer.m_vec[2] = {0, drop, 0};
    layer.m_angle = 0;
    layer.m_param[1] = 3.0f;
    layer.m_arcSpan = int16_t(RandBelow(360));
    if (variant == 0 || variant == 4) {
        layer.m_bytes[2] = 7;
    } else {
        layer.m_bytes[2] = 9;
        constexpr uint8_t kPotionTints[] = {1, 3, 4};
        // The clamp keeps the index inside the table: variants 1, 2 and 3 give 1, 3 and 4, and a
        // variant above 4 gets the last tint.
        layer.m_bytes[3] = kPotionTints[std::clamp(variant, 1, 3) - 1];
    }
    layer.m_bytes[4] = uint8_t(variant);
}

void LaunchHealSparkle(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    routine::PlayRoutineWave(effect, "_heal_effect.wav", 150);
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kSlowGlow, "effect\\pikapika2.bmp", false);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_radius = 10;
    layer.m_alpha = 0;
    // Placed 12 units above the effect; the target point plays no part here.
    layer.m_vec[0] = {effect.m_pos.x, effect.m_pos.y - 12, effect.m_pos.z};
    layer.m_param[6] = 0.02f;
    layer.m_arcSpan = int16_t(RandBelow(360));
    layer.m_bytes[2] = 1;
    layer.m_param[8] = float(RandBelow(360));
}

void LaunchAimedShock(CQvnEffect& effect, const char* texture)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kFlashDiamond, texture, false);
    PrimLayer& layer = prim.m_layer[0];
    const C3dVector& target = effect.m_targetPos;
    layer.m_radius = 5.0f;
    layer.m_alpha = 0;
    // The shock stands at the target itself; the effect's position serves only to find the
    // direction.
    layer.m_vec[0] = target;
    layer.m_arcSpan = int16_t(RandBelow(360));
    int16_t toTarget = 0;
    VectorToAngle(target.x - effect.m_pos.x, target.z - effect.m_pos.z, &toTarget);
    // A quarter turn from the line between effect and target. A direction of 300 degrees gives
    // 390, wrapped to 30.
    layer.m_tilt = Wrapped(toTarget + 90);
}

void LaunchOverheadIcon(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // A std::string can't be built from a null pointer, so a missing texture becomes an empty
    // name. Variants 2, 5 and 8 replace the name below and ignore the one given.
    std::string picture = texture ? texture : "";
    if (variant == 5) {
        constexpr const char* kGems[] = {
            "effect\\\xb7\xb9\xb5\xe5\xc1\xaa\xbd\xba\xc5\xe6.bmp",              // red
            "effect\\\xba\xed\xb7\xe7\xc1\xaa\xbd\xba\xc5\xe6.bmp",              // blue
            "effect\\\xbf\xbb\xb7\xce\xbf\xec\xc1\xaa\xbd\xba\xc5\xe6.bmp",      // yellow
        };
        picture = kGems[RandBelow(3)];
    } else if (variant == 2) {
        picture = RandBelow(2) == 1 ? "effect\\melody_b.bmp" : "effect\\melody_a.bmp";
    } else if (variant == 8) {
        // Picks one of eight pictures, numbered 1 to 8.
        picture = "effect\\spell_0" + std::to_string(1 + RandBelow(8)) + ".bmp";
    }
    // Only variant 2 gets the trailing layers. The name is held in a local string, so its pointer
    // stays valid through this call.
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kBobbingOrbEcho, picture.c_str(), variant == 2);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_radius = variant == 1 ? 5.0f : variant == 4 ? 15.0f : variant == 6 ? 8.0f : variant == 9 ? 1.5f : 3.0f;
    layer.m_param[8] = 0;
    layer.m_alpha = 200;
    layer.m_vec[0].x = effect.m_pos.x;
    layer.m_vec[0].z = effect.m_pos.z;
    layer.m_vec[2].y = effect.m_pos.y - 6;
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_arcSpan = 45;
    // The common value, which the tests below replace: variants 3 and 7 use their own number, 5
    // and 6 share 4, and 9 also sets m_bytes[3].
    layer.m_bytes[2] = 2;
    if (variant == 3 || variant == 7) layer.m_bytes[2] = uint8_t(variant);
    if (variant == 5 || variant == 6) layer.m_bytes[2] = 4;
    if (variant == 9) {
        layer.m_bytes[2] = 9;
        layer.m_bytes[3] = 6;
    }
    if (variant == 4) layer.m_param[9] = 10.0f;
}

void LaunchTorchAtTarget(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kPlateStream, nullptr, false);
    routine::SetNumberedTextures(prim, "effect\\torch_red", ".bmp", 1, 13);
    prim.m_offset = effect.m_targetPos;
    PrimLayer& layer = prim.m_layer[0];
    const C3dVector& at = effect.m_pos;
    const C3dVector& target = effect.m_targetPos;
    layer.m_radius = 12;
    layer.m_vec[2].y = at.y - 12;
    layer.m_bytes[2] = 4;
    layer.m_arcSpan = 135;
    layer.m_alpha = 0;
    int16_t fromTarget = 0;
    VectorToAngle(at.x - target.x, at.z - target.z, &fromTarget);
    // The angle runs from the target back to the effect, so half a turn makes it point from the
    // effect to the target.
    layer.m_tilt = Wrapped(fromTarget + 180);
    // Stands at the target's place on the ground but at a height measured from the effect, 12
    // units above it.
    layer.m_vec[0] = {target.x, at.y - 12, target.z};
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_bytes[4] = uint8_t(variant);
}

void LaunchSnowDrift(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kPlateComets, nullptr, false);
    routine::SetPrimTextures(prim, {"effect\\E9_snow.tga", "effect\\E9_snow01.tga", "effect\\E9_snow02.tga",
                                    "effect\\E9_snow03.tga"});
    prim.m_offset = effect.m_targetPos;
    const C3dVector& at = effect.m_pos;
    const C3dVector& target = effect.m_targetPos;
    int16_t fromTarget = 0;
    VectorToAngle(at.x - target.x, at.z - target.z, &fromTarget);
    // All layers are used, each with its own random size, tilt and spin; LaunchPicture had
    // switched on only the first.
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_radius = routine::RandStep(2.5f, 0.08f, 21);
        layer.m_vec[2].y = at.y - 12;
        layer.m_bytes[2] = uint8_t(RandBelow(4));
        layer.m_arcSpan = int16_t(RandBelow(360));
        layer.m_alpha = 0;
        // Together with the random part this adds 160 to 200 degrees, which is the direction away
        // from the effect give or take 20.
        int tilt = fromTarget + 160;
        tilt += RandBelow(41);
        // One subtraction is enough for a direction below 360: at most 359 + 160 + 40 = 559, which
        // becomes 199.
        if (tilt >= 360) tilt -= 360;
        layer.m_tilt = int16_t(tilt);
        layer.m_vec[0] = {target.x, at.y - 12, target.z};
        layer.m_angle = int16_t(RandBelow(360));
        layer.m_bytes[0] = 3;
        layer.m_bytes[4] = uint8_t(variant);
        // A random value from 40 to 60, drawn for each layer.
        layer.m_bytes[5] = uint8_t(60 - RandBelow(21));
    }
}

void LaunchFlipbookSprite(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kAnimatedPlate, nullptr, false);
    switch (variant) {
    case 0: routine::SetNumberedTextures(prim, "effect\\dust", ".bmp", 1, 9); break;
    case 1: routine::SetNumberedTextures(prim, "effect\\torch_red", ".bmp", 1, 13); break;
    case 2: routine::SetNumberedTextures(prim, "effect\\torch_green", ".bmp", 1, 13); break;
    // Any variant other than 0, 1 and 2 gets the violet torch.
    default: routine::SetNumberedTextures(prim, "effect\\torch_violet", ".bmp", 1, 13); break;
    }
    PrimLayer& layer = prim.m_layer[0];
    const float arg = effect.m_param[0];
    // Zero, negative and NaN arguments fail the test and give 20.
    layer.m_radius = arg > 0 ? arg : 20.0f;
    layer.m_vec[2].y = effect.m_pos.y - 10;
    layer.m_bytes[2] = 4;
    layer.m_arcSpan = 135;
    layer.m_alpha = variant == 0 ? 100 : 130;
    layer.m_vec[0].x = effect.m_pos.x;
    layer.m_vec[0].z = effect.m_pos.z;
    layer.m_angle = int16_t(RandBelow(360));
    layer.m_bytes[4] = uint8_t(variant);
}

void LaunchFacingSprite(CQvnEffect& effect, const char* texture, int style)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    // From here on the code tests look.style, not the argument, so an unknown style behaves as
    // style 0 throughout.
    const FacingStyle& look = FindStyle(style);
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kVariantPlate, texture, false);
    PrimLayer& layer = prim.m_layer[0];
    const float arg = effect.m_param[0];
    const float factor = ArgumentFactor(look.style);
    // Style 12 with an argument of 50 gives 50 * 1.2 = 60, and with an argument of 0 it keeps the
    // table's 120.
    layer.m_radius = factor > 0 && arg > 0 ? arg * factor : look.size;
    // Applies to the scaled size and the table size alike: an argument of 10 gives 9 * 0.85 =
    // 7.65, and no argument gives 9.5 * 0.85 = 8.075.
    if (look.style == 17) layer.m_radius *= 0.85f;
    float height = effect.m_pos.y + look.height;
    if (look.style == kStatusStyle) {
        const float h = MasterClipHeight(effect);
        // A clip height of -29 puts the picture 33 units above the effect. A height of 0 counts as
        // unknown and gives 30 units.
        height = h == 0 ? effect.m_pos.y - 30 : effect.m_pos.y + h - 4;
    }
    layer.m_vec[2].y = height;
    layer.m_bytes[2] = look.look;
    layer.m_param[10] = look.second;
    layer.m_arcSpan = int16_t(look.spin >= 0 ? look.spin : RandBelow(360));
    layer.m_param[8] = 0;
    layer.m_alpha = 0;
    layer.m_vec[0].x = effect.m_pos.x;
    layer.m_vec[0].z = effect.m_pos.z;
    layer.m_angle = int16_t(RandBelow(360));
    // Style 4 passes the byte of style 1 and differs from it only in its table values.
    layer.m_bytes[4] = uint8_t(look.style == 4 ? 1 : look.style);
}

void LaunchRisingSparks(CQvnEffect& effect, const char* texture, int variant)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    CEffectPrim& prim = LaunchPicture(effect, prim_kind::kRisingPuffs, texture, false);
    prim.m_size = 1.0f;
    // Layer 0 is on already, so only variant 0 switches on a second one.
    const int used = variant == 0 ? 2 : 1;
    for (int k = 0; k < used; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        // A starting age of 0 to 10 puts a spark some steps into its life at launch, where a
        // negative age would delay it.
        layer.m_count = RandBelow(11);
        // Variant 0 gets whole sizes from 5 to 10, the others 3.0 to 4.9.
        layer.m_radius = variant == 0 ? 5.0f + float(RandBelow(6)) : routine::RandStep(3.0f, 0.1f, 20);
        layer.m_alpha = 0;
        // The y here stays 0, and the height is given in m_vec[2].y on the next line.
        layer.m_vec[0] = {effect.m_pos.x, 0, effect.m_pos.z};
        layer.m_vec[2].y = variant == 0 ? effect.m_pos.y : effect.m_pos.y - 5;
        layer.m_arcSpan = 45;
        layer.m_bytes[2] = 2;
        layer.m_bytes[1] = uint8_t(variant);
    }
}
