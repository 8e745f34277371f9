/*
 * Draws one textured quad lying flat at the effect's position. The id decides its look and its
 * end: kEffectId gets a fixed range, a grey tint and a lifetime, while another id keeps the
 * m_range it has, stays white and is not ended by IsOwnerValid.
 */
#include "effects/classes/square_range_effect.h"

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

CSquareRangeEffect::~CSquareRangeEffect() { ReleaseParticles(); }

void CSquareRangeEffect::Init()
{
    if (m_effectId == kEffectId) m_range = 7.0f;
    CParticle* square = TakeParticle(m_pos.x, m_pos.y, m_pos.z, 5);
    if (!square) return;
    square->m_alpha = 255;
    square->SetColor(255, 255, 255);
    square->SetTexture(kTexture);
    // Worked out once, so a change to m_range after Init has no effect: 7 cells give 17.5, the
    // default of 1 gives 2.5.
    square->m_scale = m_range * 2.5f;
    if (m_effectId == kEffectId) {
        square->SetColor(92, 92, 92);
        m_lifetime = kLifetime;
        square->m_destBlend = CParticle::kBlendInvSrcAlpha;
    }
    m_particles.push_back(square);
}

void CSquareRangeEffect::OnProcess()
{
    for (CParticle* square : m_particles) {
        square->m_pos = m_pos;
        C3dMatrix scale, flat;
        scale.MakeScale(square->m_scale, square->m_scale, 1);
        flat.MakeRotateX(1.570796f);
        // The square is sized in its own plane and then tipped a quarter turn; scaled after the
        // turn, one side would keep its unscaled length.
        C3dMatrix::Multiply(square->m_matrix, scale, flat);
        ++square->m_age;
    }
}

void CSquareRangeEffect::Render()
{
    for (CParticle* square : m_particles) square->Render(0, 0, 1, 0, 1, 0, 1);
}

void CSquareRangeEffect::ReleaseParticles()
{
    for (CParticle* square : m_particles) FreeParticle(square);
    m_particles.clear();
}
