// The steps of the solid and flat figures: each turns its figure, orients
// it to the facing of its effect's master or of the player, grows it, lets
// it breathe and fades it in and out, layer by layer. None ends the
// primitive: a figure lasts its lifetime, a few switch a layer off at the
// end of their fade. Without a master (or a player) a facing figure keeps
// its angle. Every angle these steps look up goes through the whole-degree
// tables, which bring any counter back into one turn.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_neighbours.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_solid_parts.h"
#include "platform/core/project_rand.h"

namespace {

int16_t Wrapped(int degrees) { return int16_t(((degrees % 360) + 360) % 360); }

int16_t AtLeastZero(int alpha) { return int16_t(std::max(alpha, 0)); }

// The facing of the owner effect's master; false without one.
bool MasterFacing(const CEffectPrim& prim, float* facing)
{
    if (!prim.m_owner || !prim.m_owner->m_master) return false;
    *facing = prim.m_owner->m_master->m_rotation;
    return true;
}

// m_angle a whole `offset` degrees past a facing, wrapped; kept without one.
void FaceBy(PrimLayer& layer, bool known, float facing, int offset)
{
    if (known) layer.m_angle = Wrapped(solid::WholeOf(std::fmod(facing, 360.0f) + float(offset)));
}

// The master's side: m_vec[1] `reach` units at a quarter turn past m_angle.
void ToTheSide(PrimLayer& layer, float reach)
{
    const int e = (layer.m_angle + 90) % 360;
    layer.m_vec[1].x = CosDeg(e) * reach;
    layer.m_vec[1].z = SinDeg(e) * reach;
}

// Layer 0's texture frame every m_frameDelay steps; looped by m_loopFrames,
// otherwise it keeps counting (past the last frame the bounded texture
// lookup gives the blank texture).
void StepTexFrame(CEffectPrim& prim)
{
    if (prim.m_age % std::max(prim.m_frameDelay, 1) != 0) return;
    ++prim.m_curMotion;
    if (prim.m_loopFrames != 0) prim.m_curMotion %= std::max(prim.m_texFrameCount, 1);
}

} // namespace

namespace solid {

// --- Figures bound to a facing ---

bool ProcessFacingSphere(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    float facing = 0;
    const bool known = MasterFacing(prim, &facing);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        FaceBy(layer, known, facing, 180);
        ToTheSide(layer, 5);
        if (c <= 50 && layer.m_alpha < 120) layer.m_alpha = int16_t(layer.m_alpha + 5);
    }
    return true;
}

bool ProcessFacingCone(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    float facing = 0;
    const bool known = MasterFacing(prim, &facing);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1 || ++layer.m_count <= 0) continue;
        if (k < 2) layer.m_tilt = Wrapped(layer.m_tilt + 1);
        FaceBy(layer, known, facing, 180);
        ToTheSide(layer, 5);
        if (layer.m_alpha < 40) layer.m_alpha = int16_t(layer.m_alpha + 5);
    }
    return true;
}

// The band climbs a degree of latitude a frame and starts again from the
// bottom at 90; after frame 30 it closes, reaching 0 at frame 45.
bool ProcessFacingSphereBand(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    float facing = 0;
    const bool known = MasterFacing(prim, &facing);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (layer.m_param[1] < 90) {
            if (layer.m_alpha < 60) layer.m_alpha = int16_t(std::min(layer.m_alpha + 10, 60));
            layer.m_param[1] += 1;
        } else {
            layer.m_param[1] = 0;
            layer.m_alpha = 10;
        }
        const int closing = (45 - std::min(c, 1000)) * 4;
        if (c > 30 && layer.m_alpha >= closing) layer.m_alpha = AtLeastZero(closing);
        layer.m_tilt = Wrapped(layer.m_tilt + 1);
        FaceBy(layer, known, facing, 180);
        ToTheSide(layer, 1);
        layer.m_vec[1].y = 0;
    }
    return true;
}

bool ProcessTileSphere(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    float facing = 0;
    const bool known = MasterFacing(prim, &facing);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 1 || layer.m_bytes[0] != 1) FaceBy(layer, known, facing, 270);
        else layer.m_angle = Wrapped(layer.m_angle + 10);
        if (c < 10 && layer.m_alpha < 100) layer.m_alpha = int16_t(layer.m_alpha + 20);
        if (c > 26) {
            layer.m_param[0] += 0.1f;
            if (layer.m_alpha > 0) layer.m_alpha = AtLeastZero(layer.m_alpha - 6);
        }
    }
    return true;
}

// The fans stand at a height the launcher sets through layer 1's m_mode and
// turn with the player.
bool ProcessBladeFans(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    float facing = 0;
    const bool known = shell::Need<IClassicEffectGame>().PlayerFacing(&facing);
    const int height = prim.m_layer[1].m_mode;
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        layer.m_tilt = Wrapped(layer.m_tilt + 1);
        layer.m_param[0] = -9.0f - float(height - 115) * 0.17f;
        layer.m_arcSpan = int16_t(WholeOf(SinDeg(layer.m_tilt) * 20 + 20));
        FaceBy(layer, known, facing, k % 2 == 0 ? 135 : 45);
    }
    return true;
}

// --- Growing and fading figures ---

bool ProcessSpike(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active == 0 || layer.m_active > 127) continue;
        const int c = ++layer.m_count;
        if (layer.m_radius < 10) layer.m_radius *= 1.02f;
        if (c > 500 && layer.m_alpha > 0) layer.m_alpha = int16_t(layer.m_alpha - 1);
        layer.m_arcSpan = Wrapped(WholeOf(float(layer.m_arcSpan) + layer.m_scale));
    }
    return true;
}

bool ProcessSpreadingSquares(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active == 0 || layer.m_active > 127) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (c <= 10) layer.m_alpha = int16_t(layer.m_alpha + (prim.m_size == 113.0f ? 6 : 2));
        layer.m_radius *= 1.07f;
        if (c > 10) layer.m_alpha = AtLeastZero(layer.m_alpha - 1);
    }
    return true;
}

bool ProcessCard(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c > 0) layer.m_radius += layer.m_param[0];
        if (c >= 11 && c <= 20) layer.m_alpha = int16_t(layer.m_alpha + 15);
        else layer.m_alpha = AtLeastZero(layer.m_alpha - 5);
    }
    return true;
}

// Fades in over nine frames, then out by one a frame, switched off once
// spent after frame 30; its height breathes with the frame counter.
bool ProcessOpenBox(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c < 10) {
            layer.m_alpha = int16_t(layer.m_alpha + 9);
        } else {
            layer.m_alpha = int16_t(layer.m_alpha - 1);
            if (layer.m_alpha <= 0) {
                layer.m_alpha = 0;
                if (c > 30) layer.m_active = 0;
            }
        }
        layer.m_param[0] += 0.005f;
        layer.m_param[1] += 0.005f;
        layer.m_param[2] = layer.m_scale * SinDeg(c);
    }
    return true;
}

bool ProcessTintedBox(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_arcSpan = Wrapped(layer.m_arcSpan + 1);
        if (c > layer.m_mode) layer.m_alpha = AtLeastZero(layer.m_alpha - 2);
        float height = layer.m_scale * (0.65f + 0.35f * SinDeg(layer.m_arcSpan));
        if (c < 90) height *= SinDeg(c);
        layer.m_param[2] = height;
    }
    return true;
}

// The panel swells by 2 % a frame and, past 20, fades; spent, it starts
// again at another angle (for ever below hue 2, otherwise until frame 300).
bool ProcessPanelRipples(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_arcSpan = Wrapped(layer.m_arcSpan + 1);
        layer.m_scale *= 1.02f;
        if (layer.m_scale > 20) {
            layer.m_alpha = int16_t(layer.m_alpha - 3);
            if (layer.m_alpha <= 0) {
                if (layer.m_param[5] < 2.0f) {
                    layer.m_scale = 10;
                    layer.m_angle = int16_t(qv::Rand() % 360);
                    layer.m_alpha = 200;
                } else if (c > 300) {
                    layer.m_alpha = 0;
                    layer.m_active = 0;
                } else {
                    layer.m_scale = 10;
                    layer.m_angle = int16_t(qv::Rand() % 360);
                    layer.m_alpha = 100;
                }
            }
        }
        layer.m_param[2] =
            std::max(0.1f * layer.m_scale * SinDeg(layer.m_arcSpan) + 0.9f * layer.m_scale, 0.0f);
    }
    return true;
}

bool ProcessSquareStack(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        layer.m_angle = Wrapped(layer.m_angle + 3 + qv::Rand() % 3);
        int alpha = layer.m_alpha;
        const uint8_t fade = layer.m_bytes[5];
        if ((fade == 1 && c > 120) || (fade != 1 && fade != 10 && c > 60)) alpha -= 1;
        if (c <= 40) alpha += 1;
        layer.m_alpha = AtLeastZero(alpha);
    }
    return true;
}

bool ProcessSpinBand(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        ++layer.m_count;
        layer.m_angle = Wrapped(WholeOf(float(layer.m_angle) + layer.m_param[1]));
    }
    return true;
}

bool ProcessWideningBand(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        int alpha = layer.m_alpha;
        if (c <= 25) alpha += 2;
        if (c > 70) alpha -= 2;
        layer.m_alpha = AtLeastZero(alpha);
        layer.m_radius *= 1.01f;
        int tilt = layer.m_tilt + 1;
        if (qv::Rand() % 2 != 1) tilt += 1;
        layer.m_tilt = Wrapped(tilt);
        layer.m_angle = Wrapped(WholeOf(float(layer.m_angle) + layer.m_param[1]));
    }
    return true;
}

// --- Ground squares and the cube ---

bool ProcessTurningGroundSquare(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    layer.m_angle = Wrapped(layer.m_angle + (layer.m_param[4] != 14.0f ? 1 : -1));
    StepTexFrame(prim);
    return true;
}

bool ProcessGroundSquareAnim(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 2; ++k) prim.m_layer[k].m_tilt = Wrapped(prim.m_layer[k].m_tilt + 3);
    StepTexFrame(prim);
    return true;
}

bool ProcessTwinGroundSquares(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (int k = 0; k < 2; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        if (layer.m_param[4] == 4.0f) layer.m_angle = Wrapped(layer.m_angle + 6);
        layer.m_tilt = Wrapped(layer.m_tilt + (layer.m_param[4] == 2.0f ? 1 : 3));
    }
    return true;
}

bool ProcessCube(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    PrimLayer& layer = prim.m_layer[0];
    if (layer.m_alpha < 140) layer.m_alpha = int16_t(layer.m_alpha + 2);
    layer.m_tilt = Wrapped(layer.m_tilt + 1);
    layer.m_angle = Wrapped(layer.m_angle + 1);
    return true;
}

// --- Arcs, columns and strips ---

namespace {

bool Lit(const PrimLayer& layer) { return layer.m_active > 0 && layer.m_active <= 127; }

} // namespace

// Half a turn of brightening, half a turn of fading, then still.
bool ProcessRainbow(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (!Lit(layer)) continue;
        const int c = ++layer.m_count;
        int alpha = layer.m_alpha;
        if (c <= 180) {
            alpha += 1;
            layer.m_angle = Wrapped(layer.m_angle + 1);
        } else if (c <= 360) {
            alpha -= 1;
            layer.m_angle = Wrapped(layer.m_angle + 1);
        }
        layer.m_alpha = int16_t(std::clamp(alpha, 0, 250));
        layer.m_tilt = Wrapped(layer.m_tilt);
    }
    return true;
}

bool ProcessPentagonColumn(CEffectPrim& prim)
{
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (!Lit(layer)) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Wrapped(layer.m_angle);
        const uint8_t style = layer.m_bytes[0];
        if (style == 13) {
            if (c <= 40) layer.m_alpha = int16_t(layer.m_alpha + 1);
        } else if (style > 10) {
            if (c <= 40) layer.m_alpha = int16_t(layer.m_alpha + 1);
            if (c > 140) layer.m_alpha = int16_t(layer.m_alpha - 1);
        }
        if (style > 10 && layer.m_alpha < 1) layer.m_alpha = 0;
        if (k == 1 || k == 3) layer.m_scale = layer.m_param[0] + 0.5f * SinDeg((c % 720) / 2);
    }
    return true;
}

bool ProcessBreathingConeBand(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer) {
        if (!Lit(layer)) continue;
        const int c = ++layer.m_count;
        layer.m_angle = Wrapped(layer.m_angle);
        if (layer.m_bytes[0] == 11) {
            int alpha = layer.m_alpha;
            if (c <= 40) alpha += 1;
            if (c > 140) alpha -= 1;
            layer.m_alpha = AtLeastZero(alpha);
        }
        layer.m_scale = layer.m_param[0] + 0.1f * SinDeg(c % 360);
    }
    return true;
}

bool ProcessScrollingStrip(CEffectPrim& prim)
{
    for (PrimLayer& layer : prim.m_layer)
        if (Lit(layer)) ++layer.m_count;
    return true;
}

// --- The traced border ---

namespace {

constexpr int kCountCap = 29000;

// The border's height: rising with the counter to m_scale, then, past the
// fade frame m_mode, closing at the speed its variant m_param[4] chooses.
float BorderHeight(const PrimLayer& layer, int c)
{
    const float variant = layer.m_param[4];
    if (c <= layer.m_mode) return c < 90 ? layer.m_scale * SinDeg(c) : layer.m_scale;
    int f = 0;
    if (variant >= 20) f = 90 + 5 * (layer.m_mode - c);
    else if (variant >= 10) f = 90 + (layer.m_mode - c);
    else if (variant == 0) f = 2505 - c;
    else f = 2475 - c;
    return layer.m_scale * SinDeg(std::clamp(f, 0, 90));
}

} // namespace

bool ProcessTracedBorder(CEffectPrim& prim)
{
    const bool ownerMoved =
        prim.m_owner && (prim.m_owner->m_pos.x != prim.m_pos.x || prim.m_owner->m_pos.z != prim.m_pos.z);
    for (int k = 0; k < 4; ++k) {
        PrimLayer& layer = prim.m_layer[k];
        if (layer.m_active != 1) continue;
        layer.m_count = std::min(layer.m_count + 1, kCountCap);
        const int c = layer.m_count;
        if (c <= 0) continue;
        if (k >= 2) {
            const float outline = 8 * layer.m_param[0];
            layer.m_radius += 0.5f;
            if (layer.m_radius > outline) layer.m_radius -= outline;
        }
        if (layer.m_param[4] >= 20 && c > 200 && ownerMoved && layer.m_mode > 2000) layer.m_mode = int16_t(c);
        layer.m_param[2] = BorderHeight(layer, c);
    }
    layered::FollowOwner(prim);
    return true;
}

} // namespace solid

namespace {

using namespace solid;

// The figures whose drawings are in this family; the ground squares, the
// cube, the stack and the bands are listed with their drawings.
constexpr PrimKindEntry kSolidShapeKinds[] = {
    {prim_kind::kFacingSphere, {ProcessFacingSphere, RenderBandedSphere, true}},  // kind 104
    {prim_kind::kFacingCone, {ProcessFacingCone, RenderVerticalCone, true}},  // kind 105
    {prim_kind::kFacingSphereBand, {ProcessFacingSphereBand, RenderSphereBand, true}},  // kind 106
    {prim_kind::kTileSphere, {ProcessTileSphere, RenderTileSphere}},  // kind 61
    {prim_kind::kBladeFans, {ProcessBladeFans, RenderBladeFans}},  // kind 76
    {prim_kind::kSpike, {ProcessSpike, RenderSpike}},  // kind 81
    {prim_kind::kOpenBox, {ProcessOpenBox, RenderOpenBox}},  // kind 37
    {prim_kind::kTintedBox, {ProcessTintedBox, RenderTintedBox}},  // kind 64
    {prim_kind::kCard, {ProcessCard, RenderCard}},  // kind 44
    {prim_kind::kTracedBorder, {ProcessTracedBorder, RenderTracedBorder}},  // kind 90
    {prim_kind::kPanelRipples, {ProcessPanelRipples, RenderPanel, true}},  // kind 132
    {prim_kind::kPentagonColumn, {ProcessPentagonColumn, RenderPentagonColumn}},  // kind 66
    {prim_kind::kBreathingConeBand, {ProcessBreathingConeBand, RenderWideConeBand}},  // kind 129
    {prim_kind::kScrollingStrip, {ProcessScrollingStrip, RenderScrollingStrip}},  // kind 79
};

} // namespace

std::span<const PrimKindEntry> SolidShapePrimKinds() { return kSolidShapeKinds; }
