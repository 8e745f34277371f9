/*
 * Shows a single sprite particle that Init sets up once, OnProcess keeps at the effect's position
 * and Render draws.
 */
#include "effects/classes/sprite_effect.h"

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {
constexpr int kRenderFlags = 0x200;
}

CSpriteEffect::~CSpriteEffect() { ReleaseParticles(); }

void CSpriteEffect::Init()
{
    // Set before the particle is taken, so that the effect still expires when there is none to
    // take; the loops over m_particles then have nothing to do.
    m_lifetime = kLifetime;
    CSpriteParticle* particle = TakeSpriteParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
    if (!particle) return;
    particle->m_type = m_effectId;
    particle->m_kind = 1;
    particle->m_state = 0;
    particle->m_index = 1;
    particle->m_flags |= CSpriteParticle::kLayerColours;
    particle->m_alpha = 255;
    particle->SetSprName(kSprite);
    particle->SetActName(kAction);
    particle->m_motionDelay = 4.0f;
    particle->m_scale = 1.5f;
    m_particles.push_back(particle);
}

void CSpriteEffect::OnProcess()
{
    for (CSpriteParticle* particle : m_particles) {
        // Copied every step so that the sprite follows when the effect's position changes.
        particle->m_pos = m_pos;
        ++particle->m_age;
    }
}

void CSpriteEffect::Render()
{
    for (CSpriteParticle* particle : m_particles) particle->RenderSprite();
}

void CSpriteEffect::ReleaseParticles()
{
    for (CSpriteParticle* particle : m_particles) FreeParticle(particle);
    m_particles.clear();
}
