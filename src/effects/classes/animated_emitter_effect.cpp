/*
 * Adds texture animation to the base emitter. A random sequence is stored in the particle when it
 * starts, and the picture is derived from its age on each update, so no separate animation state
 * is needed. Motion, life and emission are left to the base class, driven by the ranges set in the
 * constructor.
 */
#include "effects/classes/animated_emitter_effect.h"

#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {
// The particle's sequence, 0 or 1, kept as a float in its user data.
constexpr int kSetWord = 3;
} // namespace

CAnimatedEmitterEffect::CAnimatedEmitterEffect()
{
    m_acceleration = C3dVector{0, 0, 0};
    m_velocityMin = C3dVector{-3, -1, -3};
    m_velocityMax = C3dVector{3, 1, 3};
    m_spread = C3dVector{0, 0, 0};
    m_scaleMin = 10;
    m_scaleMax = 20;
    m_lifeMin = 3;
    m_lifeMax = 4;
    m_emitRateMin = 1;
    m_emitRateMax = 3;
    m_particleCount = 4;
}

void CAnimatedEmitterEffect::Init()
{
    for (const char* name : {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp", "EFFECT\\shockwave_c.bmp",
                             "EFFECT\\shockwave_d.bmp", "EFFECT\\shockwave_e.bmp"})
        m_textureSets[0].push_back(name);
    // The first two pictures are repeated to fill the five places, so both sequences share the
    // same picture arithmetic.
    for (const char* name : {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp",
                             "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp"})
        m_textureSets[1].push_back(name);
    CEmitterEffect::Init();
}

void CAnimatedEmitterEffect::InitParticle(CParticle& particle)
{
    particle.m_userData.f[kSetWord] = float(qv::Rand() % 2);
    CEmitterEffect::InitParticle(particle);
}

void CAnimatedEmitterEffect::UpdateParticle(CParticle& particle)
{
    const std::vector<std::string>& set = m_textureSets[particle.m_userData.f[kSetWord] != 0.0f ? 1 : 0];
    // Ages 0 to 7 show picture 0, ages 32 to 39 picture 4, and age 40 starts again at 0.
    const size_t picture = size_t(particle.m_age / kStepsPerPicture % kPictures);
    // An unfilled set leaves the texture as it is.
    if (picture < set.size()) particle.SetTexture(set[picture]);
    CEmitterEffect::UpdateParticle(particle);
}
