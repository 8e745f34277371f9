/*
 * Holds at most one particle, taken in Init and kept until release. OnProcess moves it to the
 * effect's position and rebuilds its matrix from the camera, and Render draws it with that matrix.
 * The effect id must be set before Init, which derives the size from it.
 */
#include "effects/classes/bind_trap_effect.h"

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

} // namespace

CBindTrapEffect::~CBindTrapEffect() { ReleaseParticles(); }

void CBindTrapEffect::Init()
{
    if (m_effectId >= kFirstId && m_effectId <= kLastId) AddTrapParticle(m_effectId - kFirstId);
}

void CBindTrapEffect::AddTrapParticle(int level)
{
    CParticle* trap = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
    // When no particle is given the list stays empty, and the later loops do nothing.
    if (!trap) return;
    trap->SetTexture(kTexture);
    trap->m_type = m_effectId;
    trap->m_kind = 1;
    trap->m_index = 0;
    // Levels 0, 1 and 2 give 9, 15 and 21.
    trap->m_scale = float(6 * level + 9);
    trap->SetColor(255, 255, 255);
    trap->m_alpha = 255;
    trap->m_angle = 0;
    trap->m_srcBlend = CParticle::kBlendSrcAlpha;
    trap->m_destBlend = CParticle::kBlendOne;
    CParticle::SetUnitQuad(trap->m_vertex);
    m_particles.push_back(trap);
}

void CBindTrapEffect::UpdateTrapParticle(CParticle& trap, float longitude)
{
    // Laid flat, then turned back by the camera's longitude, which the
    // particle draw turns by again.
    C3dMatrix scale, flat;
    // The scale comes first, while the square still lies in its own x and y; 1.570796 is a quarter
    // turn.
    scale.MakeScale(trap.m_scale, trap.m_scale, 1);
    flat.MakeRotateX(1.570796f);
    flat.RotateY(-Radians(longitude));
    C3dMatrix::Multiply(trap.m_matrix, scale, flat);
}

void CBindTrapEffect::OnProcess()
{
    EffectCamera camera;
    // Without a camera the longitude counts as 0.
    const float longitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.longitude : 0.0f;
    for (CParticle* trap : m_particles) {
        trap->m_pos = m_pos;
        UpdateTrapParticle(*trap, longitude);
        ++trap->m_age;
    }
}

void CBindTrapEffect::Render()
{
    for (CParticle* trap : m_particles) trap->Render(0, 0, 1, 0, 1, 0, 1);
}

// Clearing the list keeps the destructor's call from freeing a particle twice after an earlier
// release.
void CBindTrapEffect::ReleaseParticles()
{
    for (CParticle* trap : m_particles) FreeParticle(trap);
    m_particles.clear();
}
