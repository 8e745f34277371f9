/*
 * Runs a small set of puffs in a loop, reusing the same particles. Init only takes them; sprite,
 * direction and speed are set when UpdatePuff finds a puff's age at kPuffLife and calls SetUpPuff,
 * which puts the age back to 0. A restart also picks anew how many puffs Render shows.
 */
#include "effects/classes/smoke_effect.h"

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {
float Radians(int degrees) { return float(degrees) / 180.0f * kPi; }
} // namespace

CSmokeEffect::~CSmokeEffect() { ReleaseParticles(); }

void CSmokeEffect::Init()
{
    for (int i = 0; i < kPuffCount; ++i) {
        CSpriteParticle* puff = TakeSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 1);
        if (!puff) continue;
        puff->m_type = m_effectId;
        puff->m_kind = 1;
        puff->m_state = 0;
        puff->m_index = i;
        m_particles.push_back(puff);
    }
}

void CSmokeEffect::SetUpPuff(CSpriteParticle& puff)
{
    puff.SetSprName(kSprite);
    puff.SetActName(kAction);
    puff.m_scale = 1.5f;
    // m_angle is not reset here, so a restarted puff goes on turning from its last angle.
    puff.m_spin = 0.75f;
    puff.m_age = 0;
    puff.m_motionDelay = float(qv::Rand() % 3 + 3) / 10.0f;
    puff.m_drift = C3dVector{};
    puff.m_renderFlags = 1;
    puff.m_alpha = 255;
    C3dMatrix tilt, heading;
    // A turn of 75 to 104 degrees about x brings the z axis to within 15 degrees of the vertical;
    // the heading then swings that slant to a random side.
    tilt.MakeRotateX(Radians(qv::Rand() % 30 + 75));
    heading.MakeRotateY(Radians(qv::Rand() % 360));
    C3dMatrix::Multiply(puff.m_userMatrix, tilt, heading);
}

void CSmokeEffect::UpdatePuff(CSpriteParticle& puff)
{
    if (puff.m_age >= kPuffLife) {
        SetUpPuff(puff);
        // Puffs that restart in the same step each pick a number, and the last one's stands.
        m_activePuffs = int(RandomRange(1.0f, float(m_particles.size())));
    } else {
        C3dVector step;
        step.Transform(C3dVector{0, 0, puff.m_motionDelay}, puff.m_userMatrix);
        puff.m_drift = puff.m_drift + step;
        puff.m_angle += puff.m_spin;
        // Ages 35 to 49 take off 15 each, so a puff goes from 255 down to 30 before it restarts.
        if (puff.m_age > kFadeAfter) puff.m_alpha = puff.m_alpha > 15 ? puff.m_alpha - 15 : 0;
    }
    puff.m_matrix.MakeTranslate(puff.m_drift.x, puff.m_drift.y - 9.0f, puff.m_drift.z);
}

void CSmokeEffect::OnProcess()
{
    for (CSpriteParticle* puff : m_particles) {
        UpdatePuff(*puff);
        ++puff->m_age;
    }
}

void CSmokeEffect::Render()
{
    for (CSpriteParticle* puff : m_particles)
        if (puff->m_index < m_activePuffs) puff->RenderSprite();
}

void CSmokeEffect::ReleaseParticles()
{
    for (CSpriteParticle* puff : m_particles) FreeParticle(puff);
    m_particles.clear();
}
