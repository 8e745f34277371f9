/*
 * These routines launch primitives that play monster or effect sprites and fill in their layers by
 * hand. Each one follows the master first, then uses the effect's frame counter both to decide
 * whether to launch and, in the ring and the fan, as the index that spreads the launches round a
 * circle. For the ring, separate tables keyed by the variant give the step count, place, style,
 * monster and action, so a new variant has to be entered consistently in them. Filling the segment
 * history is the last step of each launch, after position, layers and sprite are set.
 */
#include "effects/classic/routines/sprite_summons.h"

#include <cstdint>
#include <string>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/qvn_effect_steps.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_scene.h"

namespace {

using routine::RandBelow;

constexpr uint32_t kOwnColours = 0x200;
constexpr int kPlainRenderFlags = 1;
constexpr int kSwarmSize = 10;

// The ring's angle, radius and size of a monster launched on frame f.
struct RingPlace {
    int angle;
    float radius;
    float size;
};

// In the ordered rings the angle step times the step count of MonsterRingSteps makes one full
// turn: 36 * 10, 18 * 20 and 12 * 30 are all 360. Changing one without the other leaves a gap or
// doubles monsters up. Variant 0 scatters instead, at a random angle and a radius of 5 to 49.
RingPlace PlaceInRing(int variant, int f)
{
    const bool even = f % 2 == 0;
    switch (variant) {
    case 0: {
        const int angle = RandBelow(360);
        return {angle, float(5 + RandBelow(45)), 0.7f};
    }
    case 2: return {36 * f, 40, 0.6f};
    // Even steps go on an inner circle and odd ones on an outer: step 3 stands at 54 degrees,
    // radius 24, size 0.95.
    case 9: return {18 * f, even ? 12.0f : 24.0f, even ? 0.85f : 0.95f};
    case 10:
    case 11:
    case 12: return {18 * f, even ? 6.0f : 12.0f, routine::RandStep(even ? 0.4f : 0.5f, 0.03f, 11)};
    case 13: {
        constexpr float kRadii[] = {8, 15, 22}, kSizes[] = {0.9f, 1.0f, 1.1f};
        // Three circles taken in turn, larger monsters farther out: step 4 stands at 48 degrees,
        // radius 15, size 1.0.
        return {12 * f, kRadii[f % 3], kSizes[f % 3]};
    }
    case 14: {
        constexpr float kRadii[] = {8, 14, 20}, kSizes[] = {0.5f, 0.65f, 0.8f};
        return {12 * f, kRadii[f % 3], kSizes[f % 3]};
    }
    case 15: return {18 * f, even ? 4.0f : 10.0f, routine::RandStep(even ? 1.5f : 2.0f, 0.05f, 11)};
    default: return {36 * f, 40, 1.0f};  // 3..8
    }
}

// Several variants share a style: 5 and 10 both give 4, and 12, 14 and 15 give 8. The variants not
// listed use their own number.
uint8_t RingStyle(int variant)
{
    switch (variant) {
    case 5:
    case 10: return 4;
    case 11: return 6;
    case 12:
    case 14:
    case 15: return 8;
    default: return uint8_t(variant);
    }
}

// The monster of a variant, its delay and its starting action.
struct RingMonster {
    const char* name;
    int delay;       // 0: 6 + rand() % 3
    int group;       // the action group (8 directions each)
    // When false, the monster keeps the first direction of its group; when true, one of the eight
    // is drawn.
    bool anyDirection;
};

RingMonster MonsterOf(int variant)
{
    switch (variant) {
    case 0: return {"geographer", 4, 0, false};
    case 2: return {"\xbf\xf6\xb1\xd7", 0, 0, true};  // the warg
    case 3: return {"nirpo", 0, 0, true};
    case 4: return {"succubus", 0, -1, true};  // one of three groups
    case 5: return {"mineral", 0, 0, true};
    case 6: return {"brastomir", 0, 0, true};
    case 7: return {"garm", 0, 0, true};
    case 8: return {"saltei_roveka", 0, 6, true};
    case 9: return {"garden_keeper", 4, 2, true};
    case 10:
    case 11:
    case 12: return {"ifrit", 4, 4, true};
    case 13: return {"ginseng_bullet", 3, 0, true};
    case 14: return {"nepenthes2_bullet", 4, 0, false};
    default: return {"imp", 4, 0, true};  // 15
    }
}

// An action number is 8 times the group plus a direction, so group 4 gives 32 to 39. The negative
// group is a marker and has to be caught before the multiplication, which would turn it into a
// negative action.
int RingAction(const RingMonster& monster)
{
    if (!monster.anyDirection) return 8 * monster.group;
    if (monster.group < 0) {
        // These are already action numbers, the starts of groups 7, 6 and 5, so the result lies in
        // 40 to 63.
        constexpr int kGroups[] = {56, 48, 40};
        const int r = RandBelow(3);
        return kGroups[r] + RandBelow(8);
    }
    return 8 * monster.group + RandBelow(8);
}

} // namespace

// Variant 1 and numbers outside 0 to 15 give 0, which makes ProcessMonsterRing return before it
// consults the tables, whose default cases would otherwise supply a monster.
int MonsterRingSteps(int variant)
{
    if (variant == 13 || variant == 14) return 30;
    if ((variant >= 9 && variant <= 12) || variant == 15) return 20;
    if (variant == 0) return 50;
    if (variant >= 2 && variant <= 8) return 10;
    return 0;
}

void ProcessMonsterRing(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    if (f >= MonsterRingSteps(variant)) return;
    // Each later monster gets a life one frame shorter, so the whole ring is due to end together:
    // with a lifetime of 100, the one launched on frame 9 lives 91.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFadingCopies, effect.m_lifetime - f);
    prim.m_renderFlags = kPlainRenderFlags;
    // Clearing comes first, as it would wipe the layer values set below.
    routine::ClearLayers(prim);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_count = 0;
    const RingPlace place = PlaceInRing(variant, f);
    prim.m_size = place.size;
    // The angle is a 16-bit value; the tables take it as it is.
    const int16_t angle = int16_t(place.angle);
    prim.m_pos = effect.m_pos;
    // Sine goes to x and cosine to z, so angle 0 lies along positive z; variant 2 on step 5 (180
    // degrees) stands 40 units along negative z.
    prim.m_pos.x += place.radius * SinDeg(angle);
    prim.m_pos.z += place.radius * CosDeg(angle);
    // The height is looked up at the monster's own x and z, after both are set, so that each
    // stands on the ground beneath it and not at the master's level.
    prim.m_pos.y = shell::Need<IPrimScene>().GroundHeight(prim.m_pos.x, prim.m_pos.z);
    layer.m_bytes[0] = RingStyle(variant);
    layer.m_bytes[2] = variant == 15 ? 1 : 0;
    prim.m_alpha = 0;
    prim.m_layer[1].m_bytes[1] = uint8_t(RandBelow(3));
    const RingMonster monster = MonsterOf(variant);
    routine::SetSpriteFiles(prim, std::string(qvn::kMonsterSpriteFolder) + monster.name);
    // The 6 to 8 frame delay is drawn anew for each monster, so neighbours do not animate in step.
    prim.m_frameDelay = monster.delay > 0 ? monster.delay : 6 + RandBelow(3);
    routine::StartSpriteAction(prim, RingAction(monster), routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
}

void ProcessMavkaSwarm(CQvnEffect& effect, int style)
{
    routine::FollowMaster(effect);
    if (effect.m_frame >= kSwarmSize) return;
    // Each sprite is given the full lifetime, unlike the ring's monsters, so the tenth is due to
    // end nine frames after the first.
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kGhostCopies, effect.m_lifetime);
    prim.m_size = 0.3f;
    prim.m_renderFlags = kPlainRenderFlags | int(kOwnColours);
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        layer.m_count = 0;
        layer.m_angle = 0;
        layer.m_tilt = 0;
        layer.m_radius = 2.0f;
        for (int v : {0, 2, 3}) layer.m_vec[v].x = layer.m_vec[v].y = 0;
        // Twelve separate draws for each layer, so that the layers do not start out alike.
        for (int k = 0; k < 12; ++k) layer.m_param[k] = float(RandBelow(360));
        layer.m_bytes[0] = uint8_t(style);
    }
    prim.m_alpha = 0;
    routine::SetSpriteFiles(prim, std::string(qvn::kMonsterSpriteFolder) + "mavka");
    prim.m_frameDelay = 8;
    routine::StartSpriteAction(prim, 0, routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
}

void LaunchCharEffectSprite(CQvnEffect& effect, int style)
{
    routine::FollowMaster(effect);
    // One launch only; with the frame at 0, the subtraction in the lifetime below takes nothing
    // off.
    if (effect.m_frame != 0) return;
    CEffectPrim& prim =
        routine::LaunchRoutinePrim(effect, prim_kind::kOwnerPose, effect.m_lifetime - effect.m_frame);
    prim.m_flags |= kOwnColours;
    routine::ClearLayers(prim);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_active = 1;
    layer.m_count = 0;
    prim.m_size = 1.0f;
    prim.m_pos = effect.m_pos;
    layer.m_bytes[0] = uint8_t(style);
    layer.m_bytes[2] = 0;
    prim.m_alpha = 0;
    prim.m_layer[1].m_bytes[1] = uint8_t(RandBelow(3));
    routine::SetSpriteFiles(prim, qvn::SpriteBase("charEffect"));
    prim.m_frameDelay = 4;
    routine::StartSpriteAction(prim, 0, routine::kSpriteMotionKind, 1);
    prim.FillSegmentHistory();
}

void LaunchSpriteFan(CQvnEffect& effect, int variant)
{
    routine::FollowMaster(effect);
    const int f = effect.m_frame;
    if (f != 0 && f != 1) return;
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kFlyingCopies, effect.m_lifetime);
    // The height is carried by each layer's own vector below, so the primitive itself gets none.
    prim.m_ownerOffset.y = 0;
    prim.m_flags |= kOwnColours;
    prim.m_frameDelay = 4;
    prim.m_loopFrames = 0;
    routine::SetSpriteFiles(prim, qvn::SpriteBase(variant == 20 ? "m_ef05" : "m_ef03"));
    const uint8_t look = variant == 9 ? 0 : variant == 10 ? 1 : 4;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        layer.m_active = 1;
        // Frame 0 covers 0, 45, 90 and 135 degrees and frame 1 goes on with 180 to 315, which
        // closes the circle with eight copies.
        layer.m_angle = int16_t(45 * (4 * f + k));
        layer.m_param[0] = 0.3f;
        // Here cosine goes to x and sine to z, the reverse of the monster ring, so angle 0 lies
        // along positive x. Each copy starts 5 units out and 5 up.
        layer.m_vec[0] = {5 * CosDeg(layer.m_angle), -5, 5 * SinDeg(layer.m_angle)};
        layer.m_bytes[0] = look;
    }
    prim.FillSegmentHistory();
}
