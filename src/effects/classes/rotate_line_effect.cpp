/*
 * Builds bands of particles and reshapes them every step into strips round the effect's position.
 * StepBand reads a band's values from its segment 0 and passes them along in the m_band fields,
 * each segment adding its own increment, so the values vary along the strip as well as over time.
 * BuildBandSegment then joins each edge to the one before it. Both rely on m_particles staying in
 * band and segment order.
 */
#include "effects/classes/rotate_line_effect.h"

#include <algorithm>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kMaxArc = 180;

} // namespace

CRotateLineEffect::~CRotateLineEffect() { ReleaseParticles(); }

void CRotateLineEffect::Init()
{
    const bool glow = m_effectId == kGlowId;
    for (int b = 0; b < kBands; ++b) {
        // One tilt of 80 to 100 degrees serves the whole band; the clamp keeps a negative
        // remainder from taking it below 80.
        const int tilt = 80 + std::max(qv::Rand() % 21, 0);
        for (int c = 0; c < kSegments; ++c) {
            CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!p) continue;
            p->m_type = m_effectId;
            p->m_kind = 1;
            p->SetTexture("effect\\cloud11.tga");
            p->m_index = c;
            p->m_state = b;
            p->m_angle = float(90 * b);
            p->m_alpha = 50;
            p->m_scale = float((glow ? 10 : 7) - b);
            p->m_userData.i[kTiltWord] = tilt;
            p->m_userData.i[kArcWord] = 30;
            p->m_userData.f[kHeightWord] = float(28 - 5 * b);
            p->m_userData.f[kBandHeightWord] = 3.0f;
            if (glow) {
                p->SetColor(100, 100, 255);
            } else {
                p->SetColor(50, 50, 50);
                p->m_destBlend = CParticle::kBlendInvSrcAlpha;
            }
            m_particles.push_back(p);
        }
    }
}

void CRotateLineEffect::StepBand(CParticle& p)
{
    if (p.m_index == 0) {
        m_bandAngle = int(p.m_angle);
        m_bandArc = p.m_userData.i[kArcWord];
        m_bandAlpha = p.m_alpha;
        m_bandSize = p.m_scale;
        m_bandStarted = true;
    }
    if (!m_bandStarted) return;
    // The 5 degrees add up along the band: in the first step segment 0 of band 0 goes to 5 and
    // segment 20 to 105. The next step starts again from segment 0's own angle, so the band as a
    // whole turns 5 degrees a step.
    m_bandAngle += 5;
    p.m_angle = float(m_bandAngle % 360);
    m_bandArc = std::min(m_bandArc + 3, kMaxArc);
    p.m_userData.i[kArcWord] = m_bandArc;
    if (p.m_age <= 12) {
        ++m_bandAlpha;
        p.m_alpha = m_bandAlpha;
    } else {
        // The growth adds up too, leaving segment 20 with a radius 2 units larger than segment 0,
        // which opens the band into a spiral.
        m_bandSize += 0.1f;
        p.m_scale = m_bandSize;
        if (p.m_age > 50) {
            m_bandAlpha = std::max(m_bandAlpha - 1, 0);
            p.m_alpha = m_bandAlpha;
        }
    }
    BuildBandSegment(p);
}

void CRotateLineEffect::BuildBandSegment(CParticle& p)
{
    const int arc = p.m_userData.i[kArcWord];
    // The spacing is cut to whole degrees: an arc of 33 gives 1 degree per segment and the full
    // 180 gives 8. It comes on top of the 5 degrees StepBand puts between neighbours.
    const int a = int(float(p.m_index * int(float(arc) / 21.0f)) + p.m_angle) % 360;
    const int tilt = p.m_userData.i[kTiltWord];
    const float height = p.m_userData.f[kHeightWord];
    const C3dVector inner{p.m_scale * CosDeg(a), -height, p.m_scale * SinDeg(a)};
    const C3dVector outer{inner.x + CosDeg(a) * CosDeg(tilt),
                          p.m_userData.f[kBandHeightWord] - SinDeg(tilt) - height,
                          inner.z + SinDeg(a) * CosDeg(tilt)};
    LinkStripSegment(p, outer, inner, m_prevOuter, m_prevInner);
}

void CRotateLineEffect::OnProcess()
{
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        StepBand(*p);
        ++p->m_age;
    }
}

void CRotateLineEffect::Render()
{
    for (CParticle* p : m_particles) {
        const int c = p->m_index;
        if (c > 0) p->Render(0, 0, 1, float(c - 1) / kSegments, float(c) / kSegments, 0, 1);
    }
}

void CRotateLineEffect::ReleaseParticles()
{
    for (CParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
}
