/*
 * Runs two sets of particles side by side. Funnel layers get their corners once, from
 * BuildFunnelLayer, and are then turned by a matrix; cloud segments have their edges worked out
 * afresh each step by StepCloudSegment. Those edges are joined through m_prevInner and
 * m_prevOuter, so m_cloudParticles must stay in the order AddCloudRing fills it, ribbon by ribbon.
 * Both sets start at alpha 0 and fade in and out by particle age.
 */
#include "effects/classes/storm_kick_effect.h"

#include <algorithm>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kMaxSweep = 180;

// A remainder takes the sign of the number divided, so a negative random number gives 0 here
// instead of a value below the intended range.
int NonNegative(int remainder) { return std::max(remainder, 0); }

C3dVector Plus(const C3dVector& a, const C3dVector& b) { return C3dVector{a.x + b.x, a.y + b.y, a.z + b.z}; }

} // namespace

CStormKickEffect::~CStormKickEffect() { ReleaseParticles(); }

void CStormKickEffect::Init()
{
    // The wave is placed relative to the user's character.
    const C3dVector player = GetViewCenter();
    shell::Need<IEffectScene>().PlayWave(kWave, m_pos.x - player.x, 0, m_pos.z - player.z);
    AddFunnelLayers(0);
    AddCloudRing(0);
    AddCloudRing(1);
    m_lifetime = kLifetime;
}

void CStormKickEffect::AddFunnelLayers(int ring)
{
    for (int i = 0; i < kFunnelLayers; ++i) {
        CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!p) continue;
        p->m_type = m_effectId;
        p->m_kind = 1;
        p->m_index = i;
        p->m_state = 0;
        p->SetTexture("effect\\storm2.tga");
        p->SetColor(50, 50, 255);
        p->m_alpha = 0;
        p->m_scale = 2.0f;
        p->m_speed = 40.0f;
        p->m_angle = float(NonNegative(qv::Rand() % 360));
        p->m_userData.f[kTopWord] = 50.0f;
        p->m_userData.f[kSpacingWord] = 5.0f;
        p->m_userData.f[kRingWord] = float(ring);
        m_stormParticles.push_back(p);
        // Needs the index, angle, speed, scale and words set above; changing them later does not
        // move the corners.
        BuildFunnelLayer(*p);
    }
}

void CStormKickEffect::BuildFunnelLayer(CParticle& p)
{
    const int i = p.m_index;
    // With y growing downwards, layer 0 is the top at 0 - 50 - 1 = -51 and layer 9 the bottom at
    // 45 - 50 - 1 = -6.
    const float y = p.m_userData.f[kSpacingWord] * float(i) - p.m_userData.f[kTopWord] - 1.0f;
    const int a = int(float(45 * i) + p.m_angle) % 360;
    float r = p.m_speed;
    // m_speed holds the top layer's radius, centre to corner. Each layer down takes off less than
    // the one before: 40, 36, 32.4 and so on to 18.4 at layer 9, which curves the funnel's side.
    for (int k = 1; k <= i; ++k) r -= (2.2f - 0.2f * float(k)) * p.m_scale;
    // The corners do not run round the square: 0 and 3 are diagonally opposite, as are 1 and 2.
    const int corners[4] = {a + 270, a + 180, a, a + 90};
    for (int k = 0; k < 4; ++k) {
        const int angle = corners[k] % 360;
        p.m_vertex[k].x = r * CosDeg(angle);
        p.m_vertex[k].y = y;
        p.m_vertex[k].z = r * SinDeg(angle);
    }
}

void CStormKickEffect::AddCloudRing(int ring)
{
    for (int q = 0; q < kArcs; ++q) {
        for (int c = 0; c < kSegments; ++c) {
            CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!p) continue;
            p->m_type = m_effectId;
            p->m_kind = 1;
            p->m_index = c;
            p->m_state = q;
            p->SetTexture("effect\\cloud11.tga");
            p->SetColor(255, 255, 255);
            p->m_alpha = 0;
            p->m_angle = float(90 * q);
            // Picked for each segment, so the lean varies between 80 and 100 degrees along one
            // ribbon.
            p->m_userData.i[kTiltWord] = 80 + NonNegative(qv::Rand() % 21);
            p->m_userData.i[kSweepWord] = 30;
            p->m_userData.f[kWidthWord] = 1.0f;
            // m_speed holds the ribbon's height and m_scale its starting radius: ring 0 runs from
            // 48 up and 14 out to 33 and 8, ring 1 from 28 and 6 to 13 and 3.
            p->m_speed = float(ring == 0 ? 48 - 5 * q : 28 - 5 * q);
            p->m_scale = float(ring == 0 ? 14 - 2 * q : 6 - q);
            CParticle::SetUnitQuad(p->m_vertex);
            m_cloudParticles.push_back(p);
        }
    }
}

void CStormKickEffect::StepFunnelLayer(CParticle& p)
{
    // Alpha climbs by 1 through age 40, reaching 41, holds through age 60 and then drops by 1 a
    // step.
    if (p.m_age > 60) p.m_alpha = std::max(p.m_alpha - 1, 0);
    if (p.m_age <= 40) ++p.m_alpha;
    // Each layer turns back by its own random 3 to 5 degrees, so the layers slip against one
    // another.
    p.m_angle = float(int(p.m_angle - float(NonNegative(qv::Rand() % 3) + 3)) % 360);
    p.m_matrix.MakeRotateY(EffectRadians(p.m_angle));
}

void CStormKickEffect::StepCloudSegment(CParticle& p)
{
    p.m_angle = float(int(p.m_angle + 5.0f) % 360);
    int& sweep = p.m_userData.i[kSweepWord];
    sweep = std::min(sweep + 3, kMaxSweep);
    // Alpha peaks at 12 and is back at 0 at age 62, by which time the radius has grown by 5.
    if (p.m_age > 50) p.m_alpha = std::max(p.m_alpha - 1, 0);
    if (p.m_age < 12) ++p.m_alpha;
    if (p.m_age > 12) p.m_scale += 0.1f;
    // Whole-number division over the 20 gaps between 21 segments: a sweep of 33 sets them 1 degree
    // apart, and the full 180 sets them 9 apart, half a circle in all.
    const int a = int(p.m_angle + float(p.m_index * (sweep / 20))) % 360;
    const int tilt = p.m_userData.i[kTiltWord];
    const float w = p.m_userData.f[kWidthWord];
    const C3dVector inner{p.m_scale * CosDeg(a), -p.m_speed, p.m_scale * SinDeg(a)};
    const C3dVector outer =
        Plus(inner, C3dVector{w * CosDeg(tilt) * CosDeg(a), -w * SinDeg(tilt), w * CosDeg(tilt) * SinDeg(a)});
    // Segment 0 is handed the edge of whichever segment was stepped last, from another ribbon, so
    // its own quad must not be drawn.
    LinkStripSegment(p, outer, inner, m_prevOuter, m_prevInner);
}

void CStormKickEffect::OnProcess()
{
    for (CParticle* p : m_stormParticles) {
        p->m_pos = m_pos;
        StepFunnelLayer(*p);
        ++p->m_age;
    }
    for (CParticle* p : m_cloudParticles) {
        p->m_pos = m_pos;
        StepCloudSegment(*p);
        ++p->m_age;
    }
}

void CStormKickEffect::RenderFunnelLayer(CParticle& p)
{
    // A destination factor of one adds the layer's light to what is behind it.
    p.m_destBlend = CParticle::kBlendOne;
    p.Render(0, 0, 1, 0, 1, 0, 1);
}

void CStormKickEffect::Render()
{
    for (CParticle* p : m_stormParticles) RenderFunnelLayer(*p);
    for (CParticle* p : m_cloudParticles) {
        const int c = p->m_index;
        if (c <= 0) continue;  // the first segment only starts its ribbon
        PARTICLE_DRAW_INFO info;
        info.uLeft = float(c - 1) / kSegments;
        info.uRight = float(c) / kSegments;
        info.keepDepth = 1;
        p->Render(info);
    }
}

void CStormKickEffect::ReleaseParticles()
{
    for (CParticle* p : m_stormParticles) FreeParticle(p);
    for (CParticle* p : m_cloudParticles) FreeParticle(p);
    // With the lists emptied, a second call, such as the destructor's after an earlier release,
    // frees nothing twice.
    m_stormParticles.clear();
    m_cloudParticles.clear();
}
