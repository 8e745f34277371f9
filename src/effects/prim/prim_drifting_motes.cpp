// Small camera-facing squares round an actor, stepped here and drawn by
// their renderers: embers that fall, rain or rise (29), smoke puffs (130),
// motes that circle (27), rise in a cloud (80), rise alone (96), are lobbed
// (94), arch over (109) or wander (123), spark trios and bursts (111, 115),
// fireflies (52), the halo sparkle cluster (99) and the bursts of ten
// nested squares (68, 131). Every step first turns layers 0 and 1 to the
// camera; none of them ends the primitive: the motes are recycled in place
// until the primitive's lifetime runs out. The mote positions are offsets
// from m_pos (the fireflies keep world positions); y points down.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kind_parts.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_owner.h"
#include "effects/prim/prim_turned_squares.h"
#include "platform/core/project_rand.h"

namespace {

// The four motes of a layer in the order they are stepped (it fixes the
// sequence of random draws): m_vec[2], [0], [3], [1]; mote i drifts by the
// walker pair (m_param[4i], m_param[4i + 2]).
constexpr int kMoteVec[4] = {2, 0, 3, 1};

struct Signs {
    float x, z;
};

// The fixed drift signs of the four motes, in stepping order.
constexpr Signs kCloudSigns[4] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
// Embers falling with drift (style 14).
constexpr Signs kFallingEmberSigns[4] = {{1, -1}, {1, -1}, {1, -1}, {-1, 1}};

// x and z move by f times the whole-degree sines of the two drift angles.
void Drift(C3dVector& at, float a, float b, float f, Signs s)
{
    at.x += s.x * f * prim::SinOf(a);
    at.z += s.z * f * prim::SinOf(b);
}

// The first `pairs` walkers of the layer (m_param[2m], m_param[2m + 1]).
void WalkPairs(PrimLayer& layer, int pairs, float up, float down)
{
    for (int m = 0; m < pairs; ++m) layered::Walk(layer.m_param[2 * m], layer.m_param[2 * m + 1], up, down);
}

// A coordinate in whole units, truncated toward 0 (bounded, so that a
// mote flung far off, or one that is no number, converts safely).
int WholeUnits(float v)
{
    if (!std::isfinite(v)) return 0;
    return int(std::trunc(std::clamp(v, -1e6f, 1e6f)));
}

// The magnitude a mote is measured by: |x| when that is at least `edge`,
// else |z| (whole units).
int Reach(const C3dVector& at, int edge)
{
    const int x = std::abs(WholeUnits(at.x));
    return x >= edge ? x : std::abs(WholeUnits(at.z));
}

// A float value lowered by `by`, raised to 0.
void Lower(float& value, float by) { value = std::max(value - by, 0.0f); }

int16_t LowerAlpha(int16_t alpha, int by) { return int16_t(std::max(alpha - by, 0)); }

// The common head of every step: the facing turn, then the owner's
// position where the kind follows it.
void Begin(CEffectPrim& prim, bool follow)
{
    layered::FaceCamera(prim);
    if (follow) layered::FollowOwner(prim);
}

// --- Kind 29: embers ---

constexpr uint8_t kEmberFalling = 14, kEmberWandering = 15, kEmberRain = 16, kEmberSpread = 11;

bool ProcessEmberCloud(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        WalkPairs(layer, 8, 3, 2);
        const uint8_t style = layer.m_bytes[0];
        const float s = layer.m_scale;
        for (int i = 0; i < 4; ++i) {
            C3dVector& at = layer.m_vec[kMoteVec[i]];
            const float a = layer.m_param[4 * i], b = layer.m_param[4 * i + 2];
            uint8_t& box = layer.m_bytes[1 + i];
            if (style == kEmberFalling) {
                if (at.y > -40) Drift(at, a, b, 0.1f, kFallingEmberSigns[i]);
                if (at.y > 0) at = {0, -40, 0};
                at.y += s;
            } else if (style == kEmberRain) {
                if (at.y > 0) at = {float(qv::Rand() % 35 - 17), -40, 0};
                at.y += s;
            } else if (style == kEmberWandering) {
                Drift(at, a, b, 0.1f, kCloudSigns[i]);
                if (Reach(at, 10) > 10) {
                    box = uint8_t(std::min(box + 5, 255));
                    // A box byte launched off the 5-step still turns back.
                    if (box >= 120) {
                        at.x = at.z = 0;
                        box = 0;
                    }
                }
            } else {
                if (at.y < 0) {
                    Drift(at, a, b, 0.15f, kCloudSigns[i]);
                    const float top = style == kEmberSpread && i == 0 ? -50.0f : -30.0f;
                    if (at.y < top) {
                        if (style == kEmberSpread) {
                            at.x = float(qv::Rand() % 15 - 8);
                            at.z = float(qv::Rand() % 15 - 8);
                        } else {
                            at.x = at.z = 0;
                        }
                        at.y = float(qv::Rand() % 100);
                    }
                }
                at.y -= s;
            }
        }
    }
    return true;
}

// --- Kind 130: smoke puffs ---

constexpr uint8_t kSinglePuff = 1;
constexpr int kPuffAlphaMax = 120;

bool ProcessSmokePuffs(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        ++layer.m_count;
        if (layer.m_active != 1) continue;
        const bool single = layer.m_bytes[0] == kSinglePuff;
        const int motes = single ? 1 : 4;
        const float f = single ? 0.03f : 0.05f;
        for (int i = 0; i < motes; ++i)
            if (layer.m_bytes[11 + i] < kPuffAlphaMax) ++layer.m_bytes[11 + i];
        WalkPairs(layer, 8, 3, 2);
        for (int i = 0; i < motes; ++i) {
            C3dVector& at = layer.m_vec[kMoteVec[i]];
            uint8_t& alpha = layer.m_bytes[11 + i];
            uint8_t& puff = layer.m_bytes[7 + i];
            if (single)
                at.y += f * prim::SinOf(layer.m_param[0]);
            else
                Drift(at, layer.m_param[4 * i], layer.m_param[4 * i + 2], f, kCloudSigns[i]);
            const int reach = Reach(at, 30);
            bool leaves = i < 2 ? reach >= 30 : reach > 30;
            if (single && layer.m_count > 3000) leaves = true;
            if (leaves) {
                // Worked out wide: an alpha of 1 or 0 fades to nothing, not
                // round to full.
                const int faded = alpha - 2;
                alpha = uint8_t(std::max(faded, 0));
                if (faded <= 1) {
                    if (single) {
                        at = {};
                        layer.m_count = 0;
                    } else {
                        at.x = float(qv::Rand() % 31 - 15);
                        at.z = float(qv::Rand() % 31 - 15);
                    }
                }
            } else {
                const bool starts = qv::Rand() % (single ? 20 : 125) == 0;
                if (starts && alpha > 100 && puff == 0) puff = 1;
                if (puff >= 1) {
                    ++puff;
                    if (puff <= 90)
                        alpha = uint8_t(std::max(alpha - 6, 0));
                    else if (alpha < kPuffAlphaMax)
                        alpha = uint8_t(std::min(alpha + 4, kPuffAlphaMax));
                    if (puff >= 120) puff = 0;
                }
            }
            // A single puff ends the frame's work: later layers wait a frame.
            if (single) return true;
        }
    }
    return true;
}

// --- Kind 80: a cloud of rising motes ---

bool ProcessRisingMoteCloud(CEffectPrim& prim)
{
    Begin(prim, false);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        WalkPairs(layer, 8, 1, 1);
        for (int i = 0; i < 4; ++i) {
            C3dVector& at = layer.m_vec[kMoteVec[i]];
            if (at.y < 0) {
                Drift(at, layer.m_param[4 * i], layer.m_param[4 * i + 2], 0.01f, kCloudSigns[i]);
                if (at.y < -8) {
                    const float x = float(layer.m_bytes[12] == 0 ? qv::Rand() % 45 - 22 : qv::Rand() % 25 - 12);
                    at.y = float(qv::Rand() % 30);
                    const float z = float(qv::Rand() % 11 - 5);
                    at.x = x, at.z = z;
                    // Spread along z instead of x.
                    if (layer.m_bytes[11] == 1) at.x = z, at.z = std::trunc(x);
                }
            }
            at.y -= layer.m_scale;
        }
    }
    return true;
}

// --- Kind 27: motes circling at radius 20 ---

bool ProcessCirclingMotes(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        WalkPairs(layer, 2, 1, 1);
        for (int i = 0; i < 4; ++i) {
            float& angle = layer.m_param[4 + i];
            angle -= 1;
            if (angle < 0) angle += 360;
            C3dVector& at = layer.m_vec[kMoteVec[i]];
            at.x = 20 * prim::SinOf(angle);
            at.z = 20 * prim::CosOf(angle);
            if (at.y < 0) Drift(at, layer.m_param[0], layer.m_param[2], 2.5f, kCloudSigns[i]);
        }
    }
    return true;
}

// --- Kinds 111 and 115: sparks ---

bool ProcessSparkTrio(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        WalkPairs(layer, 6, 3, 2);
        for (int i = 12; i <= 14; ++i) {
            if (c < 10) layer.m_param[i] += 20;
            if (c > 30) Lower(layer.m_param[i], 3);
        }
        const float v = layer.m_scale;
        C3dVector& rising = layer.m_vec[2];
        if (rising.y < 0) Drift(rising, layer.m_param[0], layer.m_param[2], v, kCloudSigns[0]);
        rising.y -= v;
        C3dVector& sinking = layer.m_vec[0];
        if (sinking.y < 0) Drift(sinking, layer.m_param[4], layer.m_param[6], v, kCloudSigns[1]);
        sinking.y += v;
        C3dVector& level = layer.m_vec[3];
        if (level.y < 0) Drift(level, layer.m_param[8], layer.m_param[10], 1.2f * v, kCloudSigns[2]);
    }
    return true;
}

bool ProcessSparkBurst(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        const float v = layer.m_scale;
        // Sparks 0..2 fly from m_vec[2], [0], [3] along (pitch, heading)
        // = (m_param[4i + 2], m_param[4i]).
        for (int i = 0; i < 3; ++i) {
            C3dVector& at = layer.m_vec[kMoteVec[i]];
            const float p = layer.m_param[4 * i + 2], h = layer.m_param[4 * i];
            const float level = prim::CosOf(p) * v;
            at.y -= prim::SinOf(p) * v;
            at.x += level * prim::SinOf(h);
            at.z += level * prim::CosOf(h);
        }
        if (c > 25) {
            layer.m_scale = v * 0.9f;
            for (int i = 12; i <= 14; ++i) Lower(layer.m_param[i], 6);
        }
    }
    return true;
}

// --- Single motes: 96 rising, 94 lobbed, 109 arching, 123 wandering ---

bool ProcessRisingMote(CEffectPrim& prim)
{
    Begin(prim, false);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (c < 30)
            layer.m_alpha = int16_t(std::min(layer.m_alpha + 5, int(INT16_MAX)));
        else
            layer.m_alpha = LowerAlpha(layer.m_alpha, 2);
        WalkPairs(layer, 2, 3, 2);
        C3dVector& at = layer.m_vec[2];
        if (at.y < 0) Drift(at, layer.m_param[0], layer.m_param[2], 0.03f, kCloudSigns[0]);
        at.y -= layer.m_scale;
    }
    return true;
}

constexpr int kLobFrames = 90;

bool ProcessLobbedMote(CEffectPrim& prim)
{
    Begin(prim, false);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (c <= kLobFrames) {
            const float s = layer.m_scale;
            C3dVector& at = layer.m_vec[2];
            at.x += CosDeg(layer.m_tilt) * s;
            at.z += SinDeg(layer.m_tilt) * s;
            // Half a sine over the 90 frames, down onto the start height.
            at.y = layer.m_vec[0].y - SinDeg((2 * c) % 360) * s * 50;
        }
        if (c <= 25) layer.m_alpha = int16_t(layer.m_alpha + 2);
        if (c > 70) layer.m_alpha = int16_t(layer.m_alpha - 1);
        layer.m_alpha = std::max<int16_t>(layer.m_alpha, 0);
    }
    return true;
}

constexpr float kArchEnd = 359.0f;

bool ProcessArchMote(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        float& alpha = layer.m_param[13];
        if (c <= 10) alpha += 20;
        if (c > 170) Lower(alpha, 5);
        float& phase = layer.m_vec[1].x;
        phase = std::min(phase + float(c) / 30.0f, kArchEnd);
        // One sine wave of height 20 round the height 40 while x runs
        // from -30 to about +30, faster and faster.
        const int a = prim::DegreesInTurn(phase);
        layer.m_vec[2] = {float(a) / 6.0f - 30.0f, -20.0f * SinDeg(a) - 40.0f, 0};
    }
    return true;
}

// --- Kind 52: fireflies ---

constexpr int kFireflyCycle = 2000;
constexpr int kFireflyRise = 154;

bool ProcessFireflies(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        // The trail of three follows the firefly every third frame.
        if (c % 3 == 0) {
            layer.m_vec[3] = layer.m_vec[1];
            layer.m_vec[1] = layer.m_vec[2];
            layer.m_vec[2] = layer.m_vec[0];
        }
        const int flickerFrom = int(static_cast<int8_t>(layer.m_bytes[2])) + 160;
        uint8_t flicker = 0;
        if (c >= flickerFrom && c <= flickerFrom + 20) {
            const int r = c % 20;
            flicker = (r == 15 || r == 19) ? 1 : r == 17 ? 2 : 0;
        }
        layer.m_bytes[3] = flicker;
        layer.m_angle = int16_t((layer.m_angle + 5) % 360);
        C3dVector& fly = layer.m_vec[0];
        if (layer.m_bytes[1] == 0) {
            fly.y -= 0.25f;
            if (c > kFireflyRise) {
                layer.m_bytes[1] = 1;
                layer.m_alpha = 250;
            }
        }
        if (layer.m_bytes[1] == 1) {
            const float s = layer.m_radius;
            fly.y += s * SinDeg(layer.m_arcSpan) + 0.02f;
            const float t = s * CosDeg(layer.m_arcSpan);
            fly.x += t * CosDeg(layer.m_tilt);
            fly.z += t * SinDeg(layer.m_tilt);
            layer.m_radius = s * 0.98f;
            int alpha = layer.m_alpha - 1;
            if (qv::Rand() % 2 == 0) --alpha;
            layer.m_alpha = int16_t(std::max(alpha, 0));
        }
        if (c > kFireflyCycle) {
            layer.m_count = 0;
            layer.m_bytes[1] = 0;
            layer.m_tilt = int16_t(qv::Rand() % 360);
            fly = prim.m_pos;
            fly.x -= 15;
            layer.m_radius = 0.4f + 0.004f * float(qv::Rand() % 100);
        }
    }
    return true;
}

// --- The rows: the steps here, the drawings the camera-turned squares and
// the twin squares ---

constexpr PrimKindEntry kDriftingMoteKinds[] = {
    {prim_kind::kEmberCloud, {ProcessEmberCloud, turned::RenderStyledPointSquares, true}},  // kind 29
    {prim_kind::kSmokePuffs, {ProcessSmokePuffs, turned::RenderFourPointSquares, true}},  // kind 130
    {prim_kind::kCirclingMotes, {ProcessCirclingMotes, turned::RenderRisingSquares}},  // kind 27
    {prim_kind::kRisingMoteCloud, {ProcessRisingMoteCloud, turned::RenderStyledPointSquares}},  // kind 80
    {prim_kind::kSparkTrio, {ProcessSparkTrio, turned::RenderThreePointSquares, true}},  // kind 111
    {prim_kind::kSparkBurst, {ProcessSparkBurst, turned::RenderThreePointSquares}},  // kind 115
    {prim_kind::kRisingMote, {ProcessRisingMote, turned::RenderPointSquareTinted}},  // kind 96
    {prim_kind::kLobbedMote, {ProcessLobbedMote, turned::RenderPointSquare}},  // kind 94
    {prim_kind::kArchMote, {ProcessArchMote, turned::RenderLaunchingSquare, true}},  // kind 109
    {prim_kind::kFireflies, {ProcessFireflies, RenderTwinSquares}},  // kind 52
};

} // namespace

// Kind 123: the wandering mote fades in over 50 frames, out after its fade
// frame m_angle, and drifts on two slow walkers while its square pulses.
bool ProcessWanderingMote(CEffectPrim& prim)
{
    Begin(prim, true);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c < 50) layer.m_alpha = int16_t(std::min(layer.m_alpha + 5, int(INT16_MAX)));
        // It keeps fading below 0 (drawn as nothing), stopping short of
        // wrapping round to full.
        if (c > layer.m_angle) layer.m_alpha = int16_t(std::max(layer.m_alpha - 5, int(INT16_MIN)));
        WalkPairs(layer, 2, 1, 1);
        layer.m_vec[0].x += 0.1f * prim::SinOf(layer.m_param[0]);
        layer.m_vec[0].z += 0.1f * prim::SinOf(layer.m_param[2]);
        layer.m_param[8] += 1;
        if (layer.m_param[8] >= 360) layer.m_param[8] -= 360;
        layer.m_arcSpan = int16_t((layer.m_arcSpan + 1) % 360);
    }
    return true;
}

namespace {

// The caps of the ten nested sizes while a burst opens.
constexpr float kBurstCapFirst = 70, kBurstCapStep = 20;
constexpr float kTightCapFirst = 33, kTightCapStep = 23;
constexpr uint8_t kTightBurst = 2, kQuickBurst = 4;

// A burst's sizes m_param[1..10] open by 13 a frame up to their caps.
void OpenBurst(PrimLayer& layer, float first, float step)
{
    for (int i = 1; i <= 10; ++i) layer.m_param[i] = std::min(layer.m_param[i] + 13, first + step * float(i - 1));
}

// Size i closes by `by`; while it is still open the layer's scale grows by
// `grow`.
void CloseOuter(PrimLayer& layer, int i, float by, float grow)
{
    layer.m_param[i] -= by;
    if (layer.m_param[i] > 0)
        layer.m_radius *= grow;
    else
        layer.m_param[i] = 0;
}

// The layers stand where the owner is when layer 0's style asks for it.
void BeginBurst(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    if (prim.m_layer[0].m_bytes[4] == 1) layered::FollowOwner(prim);
}

} // namespace

// Kind 68: ten nested squares open, then close from the inside out; the
// tight style closes slowly and keeps its outer two longest.
bool ProcessSquareBurst(CEffectPrim& prim)
{
    BeginBurst(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        const uint8_t style = layer.m_bytes[4];
        if (style == kTightBurst) {
            if (c < 20) {
                OpenBurst(layer, kTightCapFirst, kTightCapStep);
                continue;
            }
            for (int i = 1; i <= 8; ++i) Lower(layer.m_param[i], 2);
            if (c > 100)
                for (int i = 9; i <= 10; ++i) CloseOuter(layer, i, 5, 1.005f);
            continue;
        }
        if (c < 20) {
            OpenBurst(layer, kBurstCapFirst, kBurstCapStep);
        } else {
            for (int i = 1; i <= 9; ++i) Lower(layer.m_param[i], 5);
            if (c > (style == kQuickBurst ? 25 : 140)) CloseOuter(layer, 10, 5, 1.01f);
        }
        if (c < 50 && style != kQuickBurst) layer.m_radius -= 0.1f;
    }
    return true;
}

// Kind 131: the blue burst opens as kind 68 does and keeps widening.
bool ProcessSquareBurstBlue(CEffectPrim& prim)
{
    BeginBurst(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (c < 20) {
            OpenBurst(layer, kBurstCapFirst, kBurstCapStep);
        } else {
            for (int i = 1; i <= 9; ++i) Lower(layer.m_param[i], 5);
            if (c > 100) CloseOuter(layer, 10, 5, 1.01f);
        }
        layer.m_radius *= 1.01f;
    }
    return true;
}

std::span<const PrimKindEntry> DriftingMotePrimKinds() { return kDriftingMoteKinds; }
