// Points of light moved through space per layer: motes that rise from a
// spawn box and drift (150), two glowing heads that steer within a cone
// (155) or anywhere (170), needles that fly in, spin and circle (159), and
// a point circling the owner that starts an effect there instead of
// drawing (151).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_actor_launch.h"
#include "effects/prim/prim_angles.h"
#include "effects/prim/prim_kinds.h"
#include "effects/prim/prim_layer_steps.h"
#include "effects/prim/prim_turned_squares.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int16_t kAdditive = 0, kBlended = 1;

using turned::FacingSquare;
using turned::Rgb;
using turned::Whole;

// Whole degrees brought into 0..359.
int Wrapped(int degrees) { return ((degrees % 360) + 360) % 360; }

// --- Kind 150: rising motes ---

// Mote m = 2, 0, 3, 1 in this order, its two walkers and its drift signs.
struct MoteWay {
    int point;
    int walkerX, walkerZ;
    float signX, signZ;
};
constexpr MoteWay kMoteWays[4] = {{2, 0, 2, 1, 1}, {0, 4, 6, -1, -1}, {3, 8, 10, 1, -1}, {1, 12, 14, -1, 1}};

bool ProcessRisingMotes(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const float g = float(layer.m_tilt) / 10.0f;
        for (int w = 0; w < 8; ++w) layered::Walk(layer.m_param[2 * w], layer.m_param[2 * w + 1]);
        for (const MoteWay& way : kMoteWays) {
            C3dVector& mote = layer.m_vec[way.point];
            if (mote.y < 0) {
                mote.x += way.signX * 0.01f * prim::SinOf(layer.m_param[way.walkerX]);
                mote.z += way.signZ * 0.01f * prim::SinOf(layer.m_param[way.walkerZ]);
                if (mote.y < -8 * g) {
                    // Back into the spawn box, turned by its angle.
                    const bool narrow = way.point == 2 && layer.m_bytes[12] != 0;
                    const float x = float(narrow ? qv::Rand() % 25 - 12 : qv::Rand() % 45 - 22) * g;
                    const float y = float(qv::Rand() % 30) * g;
                    const float z = float(qv::Rand() % 11 - 5) * g;
                    const int a = layer.m_arcSpan;
                    mote = {x * CosDeg(a) - z * SinDeg(a), y, x * SinDeg(a) + z * CosDeg(a)};
                }
            }
            mote.y -= layer.m_scale;
        }
    }
    return true;
}

// A percent byte (read signed) as a colour channel.
uint8_t PercentChannel(uint8_t percent) { return uint8_t(std::clamp(int(int8_t(percent) * 2.57f), 0, 255)); }

void RenderRisingMotes(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const uint8_t red = PercentChannel(layer.m_bytes[10]), green = PercentChannel(layer.m_bytes[11]),
                      blue = PercentChannel(layer.m_bytes[12]);
        const FacingSquare square(prim, layer.m_radius);
        for (const MoteWay& way : kMoteWays) {
            const C3dVector& mote = layer.m_vec[way.point];
            const float y = square.HeightAt(mote);
            if (y > 0) continue;
            square.Add(prim, &count, turned::AtLeastZero(turned::MoteAlpha(y)), mote, view, kAdditive, {red, green, blue});
        }
    }
}

// --- Kind 151: the circling emitter ---

// The effects started at the circling point: going one way, the other.
constexpr int kEmitterEffect = 850, kReversedEmitterEffect = 932;
constexpr int kEmitterFrames = 300;

// The circling point of one layer, and, while it is young, bright and at
// or above the primitive's height, an effect started there on the actor
// the layer names. The step starts it, once a processed frame.
bool ProcessCirclingEmitter(CEffectPrim& prim)
{
    layered::FaceCamera(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        const uint8_t way = layer.m_bytes[0];
        float& intensity = layer.m_param[13];
        if (c <= 10)
            intensity += 20;
        else if (c > (way >= 1 ? 90 : 270))
            intensity = std::max(intensity - 5, 0.0f);
        layer.m_vec[1].x += 0.05f;
        const int r = Whole(layer.m_vec[1].x);
        int phase = c % 60;
        if (way == 1) phase = 60 - phase;
        layer.m_vec[2] = {float(r) * SinDeg(6 * phase), -25, float(r) * CosDeg(6 * phase)};

        if (FacingSquare(prim, layer.m_radius).HeightAt(layer.m_vec[2]) <= 0 && c < kEmitterFrames && Whole(intensity) > 0)
            prim::LaunchOnActor(layer.m_param[10], way == 0 ? kEmitterEffect : kReversedEmitterEffect,
                                layer.m_vec[2]);
    }
    return true;
}

// --- Kinds 155 and 170: steering and roaming heads ---

// One angle turning by `step` toward its target the short way round; a new
// target once it gets there.
template <class NewTarget>
void Steer(float& current, float& target, float step, NewTarget newTarget)
{
    const float d = current - target;
    if (d < 0 || d >= 180) {
        if (d >= -180) {
            current += step;
            if (current >= target) target = newTarget();
        } else {
            current -= step;
            if (current <= target - 360) target = newTarget();
        }
    } else {
        current -= step;
        if (current <= target) target = newTarget();
    }
}

void IntoTurn(float& degrees)
{
    if (degrees < 0)
        degrees += 360;
    else if (degrees >= 360)
        degrees -= 360;
}

// Head 1 in m_vec[2] climbs by its pitch, head 2 in m_vec[0] sinks by it;
// each head's base heading, target heading, heading, target pitch and
// pitch from m_param[0] and m_param[5] on.
bool StepHeads(CEffectPrim& prim, bool withinCone)
{
    layered::FaceCamera(prim);
    const int risingFrames = withinCone ? 10 : 50;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        for (int head = 0; head < 2; ++head) {
            float* h = &layer.m_param[5 * head];
            const float base = h[0];
            Steer(h[2], h[1], 2, [&] {
                return withinCone ? base - 45 + float(qv::Rand() % 91) : base + float(qv::Rand() % 360);
            });
            Steer(h[4], h[3], 1, [] { return 175.0f + float(qv::Rand() % 11); });
        }
        for (int i = 0; i < 10; ++i) IntoTurn(layer.m_param[i]);
        for (float* alpha : {&layer.m_param[12], &layer.m_param[13]}) {
            if (c < risingFrames)
                *alpha = std::min(*alpha + 25, 255.0f);
            else if (c > 20)
                *alpha -= 3;
            if (*alpha < 0) {
                *alpha = 0;
                layer.m_active = 0;
            }
        }
        const float v = layer.m_scale;
        C3dVector& first = layer.m_vec[2];
        first.x += prim::CosOf(layer.m_param[2]) * v;
        first.z += prim::SinOf(layer.m_param[2]) * v;
        first.y -= prim::SinOf(layer.m_param[4]) * v;
        C3dVector& second = layer.m_vec[0];
        second.x += prim::CosOf(layer.m_param[7]) * v;
        second.z += prim::SinOf(layer.m_param[7]) * v;
        second.y += prim::SinOf(layer.m_param[9]) * v;
    }
    return true;
}

bool ProcessSteeringHeads(CEffectPrim& prim) { return StepHeads(prim, true); }
bool ProcessRoamingHeads(CEffectPrim& prim) { return StepHeads(prim, false); }

// Each head a faint white glow under a full coloured one, in front.
void RenderHeadGlows(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const FacingSquare square(prim, layer.m_radius);
        const bool red = layer.m_bytes[0] == 1;
        const struct {
            const C3dVector& at;
            float alpha;
        } heads[2] = {{layer.m_vec[2], layer.m_param[12]}, {layer.m_vec[0], layer.m_param[13]}};
        for (const auto& head : heads) {
            const int16_t alpha = turned::AtLeastZero(Whole(head.alpha));
            square.Add(prim, &count, int16_t(alpha / 3), head.at, view, kBlended, {255, 255, 255}, true);
            const Rgb rgb = red ? Rgb{255, 50, 50} : Rgb{50, 50, 255};
            square.Add(prim, &count, alpha, head.at, view, kAdditive, rgb, true);
        }
    }
}

// --- Kind 159: converging needles ---

enum NeedleState : uint8_t { kFlying = 0, kSpinning = 1, kCircling = 2 };
constexpr float kSpinDistance = 12.0f;
constexpr int kSpinFrames = 9;
constexpr int kFadeAfter = 300;

bool ProcessConvergingNeedles(CEffectPrim& prim)
{
    layered::FollowOwner(prim);
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1) continue;
        const int c = ++layer.m_count;
        if (c <= 0) continue;
        if (c < 20) layer.m_alpha = int16_t(std::min(layer.m_alpha + 5, 255));
        switch (layer.m_bytes[0]) {
        case kFlying:
            if (Length(layer.m_vec[0]) < kSpinDistance) layer.m_bytes[0] = kSpinning;
            break;
        case kSpinning:
            layer.m_tilt = int16_t(Wrapped(layer.m_tilt + 9));
            layer.m_angle = int16_t(Wrapped(layer.m_angle));
            if (++layer.m_bytes[1] > kSpinFrames) layer.m_bytes[0] = kCircling;
            layer.m_alpha = int16_t(std::max(layer.m_alpha - 2, 0));
            layer.m_radius *= 0.99f;
            break;
        case kCircling:
            layer.m_tilt = int16_t(Wrapped(layer.m_tilt - 3));
            layer.m_angle = int16_t(Wrapped(layer.m_angle + 1));
            if (c > kFadeAfter) {
                layer.m_alpha = int16_t(std::max(layer.m_alpha - 1, 0));
                layer.m_radius *= 0.99f;
            }
            break;
        default: break;
        }
        const int t = layer.m_tilt, a = layer.m_angle;
        const float v = layer.m_param[1];
        layer.m_vec[0].x -= CosDeg(t) * CosDeg(a) * v;
        layer.m_vec[0].y -= CosDeg(t) * SinDeg(a) * v;
        layer.m_vec[0].z -= SinDeg(t) * v;
    }
    return true;
}

struct NeedleColours {
    bool drawn;
    uint8_t thin[3], wide[3];
};

NeedleColours NeedleColoursOf(uint8_t style)
{
    switch (style) {
    case 0: return {true, {0, 250, 250}, {250, 0, 0}};
    case 1: return {true, {250, 250, 250}, {250, 250, 0}};
    case 2: return {true, {250, 100, 100}, {255, 166, 210}};
    case 3: return {true, {200, 200, 255}, {5, 5, 255}};
    default: return {false, {}, {}};
    }
}

// A thin and a wide two-ended blade through the needle's position, along
// its yaw and pitch.
void RenderNeedles(CEffectPrim& prim, const C3dMatrix& view)
{
    int count = 0;
    for (PrimLayer& layer : prim.m_layer) {
        if (layer.m_active != 1 || layer.m_alpha <= 0) continue;
        const NeedleColours colours = NeedleColoursOf(layer.m_bytes[2]);
        if (!colours.drawn) continue;
        const float r = layer.m_radius;
        const int a = Wrapped(layer.m_angle), t = layer.m_tilt;
        auto at = [&](int q) {
            q = Wrapped(q);
            return layer.m_vec[0] +
                   C3dVector{r * CosDeg(q) * CosDeg(a), r * CosDeg(q) * SinDeg(a) + layer.m_param[0], r * SinDeg(q)};
        };
        for (int spread : {2, 8}) {
            const uint8_t* rgb = spread == 2 ? colours.thin : colours.wide;
            prim.AddQuad(&count, layer.m_alpha, at(t - spread), at(t + spread), at(t - 180 - spread),
                         at(t + 180 + spread), view, kAdditive, 0, false, rgb[0], rgb[1], rgb[2], 0, 1, 0, 1, false);
        }
    }
}

constexpr PrimKindEntry kRisingMoteKinds[] = {
    {prim_kind::kRisingMotes, {ProcessRisingMotes, RenderRisingMotes}},  // kind 150
    {prim_kind::kCirclingEmitter, {ProcessCirclingEmitter, nullptr, true}},  // kind 151
    {prim_kind::kSteeringHeads, {ProcessSteeringHeads, RenderHeadGlows}},  // kind 155
    {prim_kind::kConvergingNeedles, {ProcessConvergingNeedles, RenderNeedles}},  // kind 159
    {prim_kind::kRoamingHeads, {ProcessRoamingHeads, RenderHeadGlows}},  // kind 170
};

} // namespace

std::span<const PrimKindEntry> RisingMotePrimKinds() { return kRisingMoteKinds; }
