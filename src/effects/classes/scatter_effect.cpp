/*
 * Throws out a burst of sprites that Init randomises once; after that each step adds to a petal's
 * drift and lowers its alpha. OnProcess does not copy m_pos to the petals, so they stay tied to
 * the point where they were taken even if the effect moves.
 */
#include "effects/classes/scatter_effect.h"

#include <algorithm>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {
constexpr int kHeadingWord = 1;  // the petal's heading in degrees, in its user data
}

CScatterEffect::~CScatterEffect() { ReleaseParticles(); }

void CScatterEffect::Init()
{
    for (int i = 0; i < kPetals; ++i) {
        CSpriteParticle* petal = TakeSpriteParticle(m_pos.x, m_pos.y, m_pos.z, 1);
        if (!petal) continue;
        petal->m_type = m_effectId;
        petal->m_kind = 1;
        petal->m_state = 0;
        petal->m_index = i;
        SetUpPetal(*petal);
        m_particles.push_back(petal);
    }
}

void CScatterEffect::SetUpPetal(CSpriteParticle& petal)
{
    m_lifetime = kLifetime;
    petal.SetSprName(kSprite);
    petal.SetActName(kAction);
    petal.m_scale = float(qv::Rand() % 6 + 22) / 70.0f;
    // Used as the distance fallen per step, not as a delay: 0.3, 0.45 or 0.6 units.
    petal.m_motionDelay = float(qv::Rand() % 3 + 2) * 0.15f;
    petal.m_angle = float(qv::Rand() % 360);
    petal.m_userData.i[kHeadingWord] = qv::Rand() % 360;
    petal.m_drift = C3dVector{};
    petal.m_alpha = 250;
}

void CScatterEffect::UpdatePetal(CSpriteParticle& petal)
{
    // From 250 the alpha is 1 after 83 steps and stays at 0 from the 84th, well before the
    // lifetime is over.
    petal.m_alpha = std::max(petal.m_alpha - 3, 0);
    const int heading = petal.m_userData.i[kHeadingWord];
    petal.m_drift.x += CosDeg(heading) * 0.2f;
    petal.m_drift.y += petal.m_motionDelay;
    petal.m_drift.z += SinDeg(heading) * 0.2f;
    // A petal starts 40 units up, with y growing downwards. Over the 84 steps of its fade the
    // slowest falls about 25 units and the fastest about 50, while each moves about 17 sideways.
    petal.m_matrix.MakeTranslate(petal.m_drift.x, petal.m_drift.y - 40.0f, petal.m_drift.z);
}

void CScatterEffect::OnProcess()
{
    for (CSpriteParticle* petal : m_particles) {
        UpdatePetal(*petal);
        ++petal->m_age;
    }
}

void CScatterEffect::Render()
{
    for (CSpriteParticle* petal : m_particles) petal->RenderSprite();
}

void CScatterEffect::ReleaseParticles()
{
    for (CSpriteParticle* petal : m_particles) FreeParticle(petal);
    m_particles.clear();
}
