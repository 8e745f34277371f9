/*
 * Shows a ring of wall segments whose shape is built once in Init and then turned and stretched
 * through each particle's matrix. Init must build the particles by rising index, since a segment
 * joins on to the edge kept in m_prevOuter and m_prevInner. Afterwards OnProcess works out the
 * height from the particle's age, and Render spreads the texture round the ring.
 */
#include "effects/classes/yersk_song_effect.h"

#include <algorithm>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;

} // namespace

CYerskSongEffect::~CYerskSongEffect() { ReleaseParticles(); }

void CYerskSongEffect::Init()
{
    for (int i = 0; i < kParticles; ++i) {
        CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!p) continue;
        p->SetTexture("effect\\ring_blue.tga");
        p->m_index = i;
        SetupRingParticle(*p);
        m_particles.push_back(p);
    }
}

void CYerskSongEffect::SetupRingParticle(CParticle& p)
{
    p.m_type = m_effectId;
    p.m_kind = 1;
    p.m_state = 0;
    p.SetColor(50, 200, 50);
    p.m_alpha = 50;
    p.m_scale = 2.5f;
    p.m_speed = 120.0f;
    p.m_angle = 0;
    p.m_userData.i[kTiltWord] = 90;
    p.m_userData.i[kSweepWord] = 360;
    p.m_userData.f[kHeightWord] = 0;
    p.m_age = 0;
    BuildRingSegment(p);
}

void CYerskSongEffect::BuildRingSegment(CParticle& p)
{
    const int i = p.m_index;
    // Each index is 360 / 20 = 18 degrees on from the last, so index 20 lands on 360, taken as 0,
    // and closes the ring.
    const int a = int(float((p.m_userData.i[kSweepWord] / 20) * i) + p.m_angle) % 360;
    const int tilt = p.m_userData.i[kTiltWord];
    const float s = p.m_scale, r = p.m_speed;
    const C3dVector inner{s * CosDeg(a), 0, s * SinDeg(a)};
    // At a tilt of 90 the cosine is 0, so the outer edge stands straight above the inner one, 120
    // units up.
    const C3dVector outer{inner.x + r * CosDeg(tilt) * CosDeg(a), inner.y - r * SinDeg(tilt),
                          inner.z + r * CosDeg(tilt) * SinDeg(a)};
    if (i >= 1 && i <= 20) {
        LinkStripSegment(p, outer, inner, m_prevOuter, m_prevInner);
    } else {
        // The first and the last keep the unit quad.
        m_prevOuter = outer;
        m_prevInner = inner;
    }
}

// Height by age: 1 for the first 20 steps, then 120 times a sine that peaks at step 110 and is
// about 104 at step 140. After that m_speed itself shrinks, first from 120 to 118.3, and serves as
// the height.
void CYerskSongEffect::StepRingParticle(CParticle& p)
{
    const int t = p.m_age;
    float h;
    if (t < 20) {
        h = 1.0f;
    } else if (t <= 140) {
        h = std::max(SinDeg(t - 20) * p.m_speed, 0.0f);
    } else {
        p.m_speed = std::max(p.m_speed - 0.5f - p.m_speed * 0.01f, 0.0f);
        h = p.m_speed;
    }
    p.m_userData.f[kHeightWord] = h;
    C3dMatrix turn, squash;
    turn.MakeRotateY(EffectRadians(float(int(p.m_angle - float(t)))));
    // Only y is scaled, so the ring keeps its radius; a height of 120 gives a factor of 1.32.
    squash.MakeScale(1.0f, h / 100.0f * 1.1f, 1.0f);
    C3dMatrix::Multiply(p.m_matrix, turn, squash);
}

void CYerskSongEffect::OnProcess()
{
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        StepRingParticle(*p);
        ++p->m_age;
    }
}

void CYerskSongEffect::Render()
{
    for (CParticle* p : m_particles) {
        PARTICLE_DRAW_INFO info;
        info.uLeft = float(p->m_index - 1) / kSegments;
        info.uRight = float(p->m_index) / kSegments;
        info.keepDepth = 1;
        p->Render(info);
    }
}

void CYerskSongEffect::ReleaseParticles()
{
    for (CParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
}
