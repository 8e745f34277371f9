/*
 * Swings a lead picture round the effect's position with three copies trailing it. The lead
 * advances by its own speed; each copy takes its angle and alpha from what the particle before it
 * left in m_trailAngle and m_trailAlpha, so OnProcess must step them in the order Init added them.
 */
#include "effects/classes/rotate_item_effect.h"

#include "effects/classes/throw_item_effect.h"
#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kStillSteps = 5;  // the first steps leave the quads as they are

} // namespace

CRotateItemEffect::~CRotateItemEffect() { ReleaseParticles(); }

void CRotateItemEffect::Init()
{
    for (int i = 0; i < 4; ++i) {
        CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!p) continue;
        p->m_type = m_effectId;
        p->m_kind = 1;
        p->m_index = i;
        p->SetTexture(CThrowItemEffect::kKunaiPicture);
        p->m_scale = 2.5f;
        p->SetColor(255, 200, 255);
        p->m_alpha = 255;
        p->m_angle = 360.0f;
        p->m_speed = 0.4f;
        p->m_userData.f[kRadiusWord] = 13.0f;
        p->m_destBlend = CParticle::kBlendInvSrcAlpha;
        m_particles.push_back(p);
    }
}

void CRotateItemEffect::StepItem(CParticle& p)
{
    // This is the effect's own age, not the particle's, so the lead and its copies start moving in
    // the same step.
    if (m_age < kStillSteps) return;
    if (p.m_index == 0) {
        // The speed gives 0.4 * 45 = 18 degrees a step, the same as the owner's turn below: from
        // 360 the first move gives 378, which wraps to 18.
        p.m_angle = float(int(p.m_speed * 45.0f + p.m_angle) % 360);
        if (float* rotation = shell::Need<IEffectScene>().OwnerRotation(m_ownerId))
            *rotation = float(int(*rotation + 18.0f) % 360);
    } else {
        // With the lead at alpha 255 the copies get 105, 80 and 55.
        m_trailAlpha -= p.m_index == 1 ? 150 : 25;
        p.m_alpha = m_trailAlpha;
        p.m_angle = m_trailAngle;
    }
    const int angle = int(p.m_angle);
    const float radius = p.m_userData.f[kRadiusWord];
    p.m_offset = C3dVector{CosDeg(angle) * radius, -8.0f, SinDeg(angle) * radius};
    // Adding 360 before the second remainder keeps the angle from going negative: a lead at 0
    // leaves 355 for the next copy.
    m_trailAngle = float(((angle - 5) % 360 + 360) % 360);
    m_trailAlpha = p.m_alpha;
    if (p.m_alpha < 1) return;
    C3dMatrix scale, turn, place, scaled;
    // The quad is sized and turned before it is moved out to the circle; moved first, its offset
    // would be scaled and turned as well.
    scale.MakeScale(p.m_scale, p.m_scale, 1.0f);
    turn.MakeRotateX(EffectRadians(CameraLatitudeDeg()));
    turn.RotateY(EffectRadians(float(int(p.m_angle + 45.0f) % 360)));
    place.MakeTranslate(p.m_offset.x, p.m_offset.y, p.m_offset.z);
    C3dMatrix::Multiply(scaled, scale, turn);
    C3dMatrix::Multiply(p.m_matrix, scaled, place);
}

void CRotateItemEffect::OnProcess()
{
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        StepItem(*p);
        ++p->m_age;
    }
}

void CRotateItemEffect::Render()
{
    for (CParticle* p : m_particles) p->Render(0, 0, 1, 0, 1, 0, 1);
}

void CRotateItemEffect::ReleaseParticles()
{
    for (CParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
}
