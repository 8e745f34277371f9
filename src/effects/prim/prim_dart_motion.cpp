// Darts flying over the ground plane from the primitive's position: a
// volley of four (86), a single dart pulling a trail of three copies (119,
// 126), four straight darts (120), and single darts that home on a game
// actor (122, 125). The steps change only the layers; the anchored squares
// (and for 120 the trail spawner) draw them. The primitive stays where its
// launcher put it: its position is the launch point.
#include <algorithm>
#include <cstdint>

#include "actors/able_to_make_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_actor_launch.h"
#include "effects/prim/prim_anchored_renderers.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int8_t kChase = 0, kFade = 10, kReturn = 20;

// A heading brought back into 0..359 (a value the tables read in range).
int16_t IntoTurn(int degrees) { return int16_t(((degrees % 360) + 360) % 360); }

// The common start of a layer's frame: on, counted, and not delayed.
bool Counted(PrimLayer& layer)
{
    if (layer.m_active != 1) return false;
    return ++layer.m_count > 0;
}

// Headed from the launch point to (x, z).
void AimFrom(const C3dVector& from, float x, float z, PrimLayer& layer)
{
    VectorToAngle(x - from.x, z - from.z, &layer.m_angle);
}

void MoveAhead(PrimLayer& layer)
{
    layer.m_vec[0].x += CosDeg(layer.m_angle) * layer.m_param[1];
    layer.m_vec[0].z += SinDeg(layer.m_angle) * layer.m_param[1];
}

void Spin(PrimLayer& layer) { layer.m_tilt = IntoTurn(layer.m_tilt + 30); }

// Every third frame each trail copy takes the place, the spin and 80 % of
// the alpha of the record in front of it.
void ShiftTrail(CEffectPrim& prim)
{
    if (prim.m_layer[0].m_count % 3 != 0) return;
    for (int i = 3; i >= 1; --i) {
        PrimLayer& to = prim.m_layer[i];
        const PrimLayer& from = prim.m_layer[i - 1];
        to.m_vec[0] = from.m_vec[0];
        to.m_alpha = int16_t(0.8 * from.m_alpha);
        to.m_tilt = from.m_tilt;
    }
}

// A fade of `step` a frame; once below 0 the layer is dark and off.
void FadeOut(PrimLayer& layer, int step)
{
    layer.m_alpha = int16_t(layer.m_alpha - step);
    if (layer.m_alpha >= 0) return;
    layer.m_alpha = 0;
    layer.m_active = 0;
}

// --- Kind 86: four darts, each on its own, with a random jitter ---

bool ProcessDartVolley(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (!Counted(layer)) continue;
        const int c = layer.m_count;
        if (c == 1) {
            AimFrom(prim.m_pos, prim.m_offset.x, prim.m_offset.z, layer);
            const int jitter = layer.m_bytes[1] == 1 ? qv::Rand() % 11 - 5 : qv::Rand() % 31 - 15;
            layer.m_angle = IntoTurn(layer.m_angle + jitter);
        } else if (c <= 10) {
            layer.m_alpha = int16_t(layer.m_alpha + 10);
            layer.m_param[1] *= 1.02f;
        } else {
            layer.m_param[1] *= 1.04f;
            FadeOut(layer, 5);
        }
        MoveAhead(layer);
    }
    return true;
}

// --- Kinds 119 and 126: one spinning dart and its trail ---

struct TrailDartFade {
    int in, cap, out;
};

void StepTrailDart(CEffectPrim& prim, const TrailDartFade& fade)
{
    PrimLayer& layer = prim.m_layer[0];
    if (!Counted(layer)) return;
    const int c = layer.m_count;
    Spin(layer);
    if (c == 1) {
        AimFrom(prim.m_pos, prim.m_offset.x, prim.m_offset.z, layer);
    } else if (c <= 10) {
        layer.m_alpha = int16_t(std::min(layer.m_alpha + fade.in, fade.cap));
        layer.m_param[1] *= 1.02f;
    } else {
        layer.m_param[1] *= 1.04f;
        FadeOut(layer, fade.out);
    }
    MoveAhead(layer);
    ShiftTrail(prim);
}

bool ProcessTrailDart(CEffectPrim& prim)
{
    StepTrailDart(prim, {25, 250, 5});
    return true;
}

bool ProcessFaintTrailDart(CEffectPrim& prim)
{
    StepTrailDart(prim, {6, 60, 3});
    return true;
}

// --- Kind 120: four darts flying straight; the lifetime ends them ---

bool ProcessStraightDarts(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (!Counted(layer)) continue;
        if (layer.m_count == 1) AimFrom(prim.m_pos, prim.m_offset.x, prim.m_offset.z, layer);
        MoveAhead(layer);
    }
    return true;
}

// --- Kinds 122 and 125: a dart homing on a game actor ---

struct HomingRules {
    bool seeker;  // 125: deflects at random, fades once aimed, never returns
    int fadeIn, cap;
};

// Turns five degrees the dart's fixed way unless it points within three
// degrees of `a` (compared as plain numbers: across 0 it goes the long way).
// True when it already points there.
bool TurnToward(PrimLayer& layer, int a)
{
    if (layer.m_angle >= a - 3 && layer.m_angle <= a + 3) return true;
    layer.m_angle = IntoTurn(layer.m_angle + (layer.m_bytes[2] == 0 ? -5 : 5));
    return false;
}

void StepHomingDart(CEffectPrim& prim, const HomingRules& rules)
{
    PrimLayer& layer = prim.m_layer[0];
    if (!Counted(layer)) return;
    const int c = layer.m_count;
    const CAbleToMakeEffect* target = prim::ActorNamed(prim.m_offset.y);
    int8_t state = int8_t(layer.m_bytes[1]);
    if (!target) {
        // The homing dart turns home unless it already fades or returns;
        // the seeker fades.
        if (rules.seeker) state = kFade;
        else if (state < kFade) state = kReturn;
        layer.m_bytes[1] = uint8_t(state);
        // Missing at launch, the first frame does nothing at all.
        if (c == 1) return;
    }
    Spin(layer);
    if (c == 1) {
        // A first frame without a target ended above, whatever the state:
        // there is nothing to aim at.
        AimFrom(prim.m_pos, target->m_position[0], target->m_position[2], layer);
        const int aside = rules.seeker ? 25 + qv::Rand() % 21 : 90;
        layer.m_angle = IntoTurn(layer.m_angle + (layer.m_bytes[2] == 0 ? aside : -aside));
    } else if (c <= 20) {
        layer.m_alpha = int16_t(std::min(layer.m_alpha + rules.fadeIn, rules.cap));
    } else if (rules.seeker || c > 140 || (c > 90 && layer.m_bytes[4] == 1)) {
        layer.m_bytes[1] = uint8_t(kFade);
    }
    if (c > 5) {
        const C3dVector& at = layer.m_vec[0];
        int16_t a = 0;
        switch (int8_t(layer.m_bytes[1])) {
        case kChase:
            // A chase goes on only with its target (a missing one changed
            // the state above).
            if (!target) break;
            VectorToAngle(target->m_position[0] - at.x, target->m_position[2] - at.z, &a);
            if (TurnToward(layer, a) && rules.seeker) layer.m_bytes[1] = uint8_t(kFade);
            break;
        case kFade:
            for (PrimLayer& each : prim.m_layer) FadeOut(each, 5);
            layer.m_angle = IntoTurn(layer.m_angle + (layer.m_bytes[2] == 0 ? -1 : 1));
            break;
        case kReturn:
            if (rules.seeker) break;
            VectorToAngle(prim.m_pos.x - at.x, prim.m_pos.z - at.z, &a);
            TurnToward(layer, a);
            if (c > 50) layer.m_bytes[1] = uint8_t(kFade);
            break;
        default: break;
        }
    }
    MoveAhead(layer);
    ShiftTrail(prim);
}

bool ProcessHomingDart(CEffectPrim& prim)
{
    StepHomingDart(prim, {false, 15, 250});
    return true;
}

bool ProcessSeekerDart(CEffectPrim& prim)
{
    StepHomingDart(prim, {true, 8, 120});
    return true;
}

constexpr PrimKindEntry kDartKinds[] = {
    {prim_kind::kDartVolley, {ProcessDartVolley, RenderAnchoredSquare}},  // kind 86
    {prim_kind::kTrailDart, {ProcessTrailDart, RenderAnchoredSquareTinted}},  // kind 119
    {prim_kind::kFaintTrailDart, {ProcessFaintTrailDart, RenderAnchoredUprightSquare}},  // kind 126
    {prim_kind::kStraightDarts, {ProcessStraightDarts, RenderTrailSpawner}},  // kind 120
    {prim_kind::kHomingDart, {ProcessHomingDart, RenderAnchoredSquareTinted}},  // kind 122
    {prim_kind::kSeekerDart, {ProcessSeekerDart, RenderAnchoredSquareTinted}},  // kind 125
};

} // namespace

std::span<const PrimKindEntry> DartPrimKinds() { return kDartKinds; }
