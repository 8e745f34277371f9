// Orbs and sparks drawn as camera-facing layer squares: a spray of four
// sparks toward a point (45), and one orb in layer 0 dragging layers 1..3
// behind it as a fading trail that flies out and comes back or glances
// off (42), is lobbed along an arc (53) or flies straight while it seeds
// a classic effect on its way (97). Every step first turns the squares to
// the camera and puts the primitive on its owner effect.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_actor_launch.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "platform/core/project_rand.h"

namespace {

// The classic effect the seeding orb starts on the user's character, every
// fourth frame, aimed at the orb.
constexpr int kSeedEffect = 416;

int16_t IntoTurn(int degrees) { return int16_t(((degrees % 360) + 360) % 360); }

void FaceAndFollow(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    layered::FollowOwner(prim);
}

void MoveAhead(PrimLayer& layer)
{
    layer.m_vec[0].x += CosDeg(layer.m_angle) * layer.m_param[1];
    layer.m_vec[0].z += SinDeg(layer.m_angle) * layer.m_param[1];
}

// A trail record takes the look and the place of the one in front of it,
// `dimmer` less bright.
void TakeFrom(PrimLayer& to, const PrimLayer& from, int dimmer)
{
    to.m_radius = from.m_radius;
    to.m_param[8] = from.m_param[8];
    to.m_arcSpan = from.m_arcSpan;
    to.m_vec[0] = from.m_vec[0];
    to.m_bytes[0] = from.m_bytes[0];
    to.m_alpha = int16_t(std::max(from.m_alpha - dimmer, 0));
}

// The back of the trail moves first; each record follows once the head has
// flown long enough for there to be one in front of it.
void ShiftTrail(CEffectPrim& prim)
{
    const int c = prim.m_layer[0].m_count;
    if (c > 3) TakeFrom(prim.m_layer[3], prim.m_layer[2], 25);
    if (c > 2) TakeFrom(prim.m_layer[2], prim.m_layer[1], 25);
    if (c > 1) TakeFrom(prim.m_layer[1], prim.m_layer[0], 150);
}

// --- Kind 45: four sparks sprayed toward a point ---

bool ProcessSparkSpray(CEffectPrim& prim)
{
    FaceAndFollow(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_arcSpan = IntoTurn(layer.m_arcSpan - 5);
        if (c == 1) {
            // Aimed from the owner, not from the spark's own start.
            VectorToAngle(prim.m_offset.x - prim.m_pos.x, prim.m_offset.z - prim.m_pos.z, &layer.m_angle);
            layer.m_angle = IntoTurn(layer.m_angle + qv::Rand() % 60 - 30);
        } else if (c <= 10) {
            layer.m_alpha = int16_t(layer.m_alpha + 15);
        } else {
            layer.m_alpha = int16_t(layer.m_alpha - 3);
            if (layer.m_alpha < 0) {
                layer.m_alpha = 0;
                layer.m_active = 0;
            }
        }
        layer.m_vec[0].y += layer.m_param[2];
        MoveAhead(layer);
    }
    return true;
}

// --- Kinds 42 and 97: the head's start of a frame ---

// Counts layer 0's frame, fades it in (quick orbs), shifts the trail, spins
// the squares and aims on the first frame. False when the head does not
// move this frame.
bool StartHeadFrame(CEffectPrim& prim)
{
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return false;
    const int c = ++layer.m_count;
    if (c <= 0) return false;
    const bool quick = layer.m_bytes[2] == 1;
    if (quick) {
        if (c <= 10) layer.m_alpha = int16_t(layer.m_alpha + 25);
        layer.m_alpha = std::min<int16_t>(layer.m_alpha, 255);
    }
    if (c % (quick ? 1 : 3) == 0) ShiftTrail(prim);
    layer.m_arcSpan = IntoTurn(layer.m_arcSpan - 15);
    if (c == 1) VectorToAngle(prim.m_offset.x - layer.m_vec[0].x, prim.m_offset.z - layer.m_vec[0].z, &layer.m_angle);
    return true;
}

// --- Kind 42: out past its range, then home or glancing off, and down ---

constexpr uint8_t kOut = 0, kTurnHome = 1;

bool ProcessBoomerangOrb(CEffectPrim& prim)
{
    FaceAndFollow(prim);
    if (!StartHeadFrame(prim)) return true;
    PrimLayer& layer = prim.m_layer[0];
    switch (layer.m_bytes[1]) {
    case kOut:
        if (float(layer.m_count) * layer.m_param[1] > layer.m_scale) {
            if (layer.m_bytes[2] == 1) {
                layer.m_bytes[1] = 2;
                layer.m_param[1] *= 3;
                const bool add = qv::Rand() % 2 == 0;
                const int amount = qv::Rand() % 45;
                layer.m_angle = IntoTurn(layer.m_angle + (add ? amount : -amount));
            } else {
                layer.m_bytes[1] = kTurnHome;
            }
        }
        layer.m_vec[0].y += layer.m_param[2];
        break;
    case kTurnHome: {
        int16_t a = 0;
        VectorToAngle(prim.m_pos.x - layer.m_vec[0].x, prim.m_pos.z - layer.m_vec[0].z, &a);
        if (layer.m_angle >= a - 4 && layer.m_angle <= a + 4) layer.m_bytes[1] = 2;
        else layer.m_angle = IntoTurn(layer.m_angle + 5);
        break;
    }
    default:
        // Falling: it darkens but stays on.
        layer.m_alpha = int16_t(std::max(layer.m_alpha - 12, 0));
        layer.m_vec[0].y -= layer.m_param[2];
        break;
    }
    MoveAhead(layer);
    return true;
}

// --- Kind 97: straight on, seeding an effect every fourth frame ---

bool ProcessSeedingOrb(CEffectPrim& prim)
{
    FaceAndFollow(prim);
    if (!StartHeadFrame(prim)) return true;
    PrimLayer& layer = prim.m_layer[0];
    MoveAhead(layer);
    if (layer.m_count % 4 == 0) {
        const C3dVector at = layer.m_vec[0];
        prim::LaunchOnPlayer(kSeedEffect, at);
    }
    return true;
}

// --- Kind 53: lobbed along an arc over m_bytes[1] frames ---

bool ProcessLobbedOrb(CEffectPrim& prim)
{
    FaceAndFollow(prim);
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_active != 1) return true;
    const int c = ++layer.m_count;
    if (c % 2 == 1) ShiftTrail(prim);
    layer.m_arcSpan = IntoTurn(layer.m_arcSpan + (layer.m_bytes[2] == 15 ? 45 : 10));
    if (c == 1) VectorToAngle(prim.m_offset.x - layer.m_vec[0].x, prim.m_offset.z - layer.m_vec[0].z, &layer.m_angle);
    const int frames = int8_t(layer.m_bytes[1]);
    // A flight of no frames is over before it starts (it would divide by 0).
    const double t = frames == 0 ? HUGE_VAL : double(c) / frames;
    if (t > 1.05) {
        layer.m_alpha = int16_t(std::max(layer.m_alpha - 20, 0));
        return true;
    }
    // Past the arc's end (or before its start, for a flight counted
    // backwards) the sine repeats every turn: reduced so that the angle stays
    // a small number however long the flight runs.
    const int a = int(std::fmod(std::trunc(std::min(t, 1.0) * 180.0), 360.0));
    const float h = layer.m_bytes[2] == 0 ? 10.0f : layer.m_bytes[2] == 15 ? 1.0f : 30.0f;
    layer.m_vec[2].y += layer.m_param[2];
    layer.m_vec[0].y = layer.m_vec[2].y - SinDeg(a) * h;
    MoveAhead(layer);
    return true;
}

constexpr PrimKindEntry kOrbFlightKinds[] = {
    {prim_kind::kBoomerangOrb, {ProcessBoomerangOrb, RenderLayerSquares}},  // kind 42
    {prim_kind::kSparkSpray, {ProcessSparkSpray, RenderLayerSquares}},  // kind 45
    {prim_kind::kLobbedOrb, {ProcessLobbedOrb, RenderLayerSquares}},  // kind 53
    {prim_kind::kSeedingOrb, {ProcessSeedingOrb, RenderLayerSquares}},  // kind 97
};

} // namespace

std::span<const PrimKindEntry> OrbFlightPrimKinds() { return kOrbFlightKinds; }
