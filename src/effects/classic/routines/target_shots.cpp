/*
 * Launches the primitives that fly from the effect toward its target point. Each public routine
 * first lets the effect follow its master and then launches only on its own frames, so positions
 * are read after the follow and calls on other frames add no primitive. The two vine routines
 * share one set-up and differ in the primitive kind and the wave. The ring routines share
 * LaunchShotVolley and differ in the numbers they hand it. Nothing is kept here between calls: the
 * launch values live in the primitive's layers.
 */
#include "effects/classic/routines/target_shots.h"

#include <algorithm>

#include "effects/classic/qvn_effect.h"
#include "effects/classic/routines/routine_frame.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"

namespace {

using routine::RandBelow;
using routine::RandStep;

constexpr const char* kIvy = "effect\\blue_ivy.bmp";
// mon_ and the flick's name, in the client's code page.
constexpr const char* kIvyWave = "effect\\mon_\xc5\xba\xc1\xf6\xbd\xc5\xc5\xeb.wav";
// Stored negated as the head's starting age, so the age has to count up from -15 before the flight
// begins.
constexpr int kHeadDelay = 15;
constexpr float kHeadSpeed = 2.0f;
// A target on the effect's own spot still gives the head a distance to
// climb over (its height step divides by it).
constexpr float kNearestTarget = 1.0f;

float DistanceToTarget(const CQvnEffect& effect)
{
    return std::max(routine::GroundDistance(effect.m_pos, effect.m_targetPos), kNearestTarget);
}

// The vine head (layer 0) and its three trailing copies, flying from 8
// units above the effect toward the target at 2 a step and climbing or
// sinking to reach the target's height at the target's distance.
void LaunchIvyHead(CQvnEffect& effect, int kind)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, kind, effect.m_lifetime);
    routine::SetPrimTextures(prim, {kIvy});
    routine::ClearLayers(prim);
    prim.m_offset = effect.m_targetPos;
    const float distance = DistanceToTarget(effect);
    PrimLayer& head = prim.m_layer[0];
    head.m_active = 1;
    head.m_count = -kHeadDelay;
    head.m_alpha = 5;
    head.m_scale = distance;
    // Grows with the effect's level: level 5 gives 0.4 * 5 + 2 = 4.
    head.m_radius = 0.4f * float(effect.m_level) + 2.0f;
    head.m_vec[0] = {effect.m_pos.x, effect.m_pos.y - 8, effect.m_pos.z};
    head.m_angle = 0;
    head.m_arcSpan = 0;
    head.m_param[1] = kHeadSpeed;
    // Height change per step. With the target 40 units away and 10 higher in y, it is 2 / 40 * 10
    // = 0.5, which adds up to 10 over the 20 steps the flight takes.
    head.m_param[2] = kHeadSpeed / distance * (effect.m_targetPos.y - effect.m_pos.y);
    head.m_param[7] = 0;
    head.m_param[8] = 0;
    head.m_bytes[0] = 0;
    head.m_bytes[1] = 0;  // outward
    head.m_bytes[2] = 1;  // quick: fades in and trails every step
    // The trailing copies are switched on but start at alpha 0, so nothing of them shows at
    // launch.
    for (int k = 1; k < 4; ++k) {
        prim.m_layer[k].m_active = 1;
        prim.m_layer[k].m_alpha = 0;
    }
}

bool InFrames(const CQvnEffect& effect, int last) { return effect.m_frame >= 0 && effect.m_frame <= last; }

} // namespace

CEffectPrim& LaunchShotVolley(CQvnEffect& effect, const char* texture, const ShotVolley& v)
{
    CEffectPrim& prim = routine::LaunchRoutinePrim(effect, prim_kind::kTubeToPoint, effect.m_lifetime);
    routine::SetPrimTextures(prim, {texture});
    routine::ClearLayers(prim);
    prim.m_offset = effect.m_targetPos;
    const C3dVector& at = effect.m_pos;
    int16_t direction = 0;
    VectorToAngle(effect.m_targetPos.x - at.x, effect.m_targetPos.z - at.z, &direction);
    // Taken without the least distance the vine head uses, because here it is only added to the
    // reach and never divides.
    const float distance = routine::GroundDistance(at, effect.m_targetPos);
    for (PrimLayer& layer : prim.m_layer) {
        layer.m_active = 1;
        // A negative age is a delay. A base of 30 with a count of 110 gives ages from -30 to -139,
        // so the four rings of one primitive seldom start together.
        layer.m_count = -(v.ageBase + RandBelow(v.ageCount));
        layer.m_alpha = 0;
        layer.m_angle = direction;
        const float x = at.x + RandStep(-50 * v.scatterStep, v.scatterStep, 100);
        const float z = at.z + RandStep(-50 * v.scatterStep, v.scatterStep, 100);
        layer.m_param[1] = v.fixedBack ? v.back : RandStep(0, 0.15f, 100);
        // The start is moved back from the scattered point along the flight direction, so the ring
        // still passes through that point.
        layer.m_vec[0] = {x - CosDeg(direction) * layer.m_param[1], at.y, z - SinDeg(direction) * layer.m_param[1]};
        layer.m_vec[1] = layer.m_vec[0];
        layer.m_scale = RandStep(v.lengthBase, v.lengthStep, v.lengthCount);
        layer.m_param[0] = RandStep(v.liftBase, v.liftStep, 100);
        // With beyondTarget the reach grows with the distance to the target; without it the reach
        // is the same however far the target stands.
        layer.m_radius = (v.beyondTarget ? distance : 0) + RandStep(v.reachBase, v.reachStep, 100);
        layer.m_param[4] = float(v.style);
    }
    return prim;
}

void LaunchIvyDart(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    LaunchIvyHead(effect, prim_kind::kBoomerangOrb);
    routine::PlayRoutineWave(effect, kIvyWave);
}

void LaunchIvyTrail(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (effect.m_frame != 0) return;
    LaunchIvyHead(effect, prim_kind::kSeedingOrb);
}

void LaunchShotRings(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (InFrames(effect, 1))
        LaunchShotVolley(effect, "effect\\cloud11.tga", {0, 20, 0.06f, 0.25f, 0, 1, 8.0f, 0.04f, false, 20.0f, 0.2f, 0, false, 0});
    // The waves run on their own frames, after the last launch on frame 1.
    switch (effect.m_frame) {
    case 10:
    case 30: routine::PlayRoutineWave(effect, "effect\\EF_hit2.wav"); break;
    case 20: routine::PlayRoutineWave(effect, "effect\\EF_hit4.wav"); break;
    default: break;
    }
}

void LaunchSharpShotRings(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (!InFrames(effect, 3)) return;
    // Reach is the target's distance plus 0 to 59.4, and the delays run from 45 to 64 steps.
    LaunchShotVolley(effect, "effect\\alpha_center.tga", {45, 20, 0.08f, 0.05f, 0, 1, 8.0f, 0.04f, true, 0, 0.6f, 2, false, 0});
}

void LaunchVolleyShotRings(CQvnEffect& effect)
{
    routine::FollowMaster(effect);
    if (!InFrames(effect, 8)) return;
    // Ring size varies here, from 0.02 to 0.10 in steps of 0.008; the other two volleys use one
    // fixed size.
    LaunchShotVolley(effect, "effect\\alpha_center.tga", {30, 110, 0.08f, 0.020f, 0.008f, 11, 4.0f, 0.06f, true, 0, 0.3f, 3, false, 0});
}
