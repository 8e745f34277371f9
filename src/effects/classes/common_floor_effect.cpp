/*
 * Draws two flat copies of one picture turning on the ground at the effect's position. Init takes
 * the pair with TakeParticle, OnProcess moves them to m_pos and rebuilds their matrices each step,
 * and Render draws what that left. m_particles holds the pair until ReleaseParticles gives them
 * back, which the destructor also runs. ApplyParams works on the particles already held, so it has
 * an effect only after Init.
 */
#include "effects/classes/common_floor_effect.h"

#include <cmath>
#include <cstdint>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kPhaseWord = 1;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

} // namespace

CCommonFloorEffect::~CCommonFloorEffect() { ReleaseParticles(); }

void CCommonFloorEffect::Init() { AddFloorParticles(); }

void CCommonFloorEffect::AddFloorParticles()
{
    for (int k = 0; k < 2; ++k) {
        CParticle* floor = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
        if (!floor) continue;
        floor->SetTexture(kTexture);
        floor->m_type = m_effectId;
        floor->m_kind = 1;
        floor->m_index = k;
        floor->m_state = 0;
        floor->SetColor(255, 255, 255);
        floor->m_alpha = 90;
        floor->m_angle = float(180 * k);
        floor->m_speed = 6.0f;
        floor->m_scale = 5.0f;
        floor->m_srcBlend = CParticle::kBlendSrcAlpha;
        floor->m_destBlend = CParticle::kBlendOne;
        CParticle::SetUnitQuad(floor->m_vertex);
        m_particles.push_back(floor);
    }
}

void CCommonFloorEffect::UpdateFloorParticle(CParticle& floor)
{
    // Wide enough for any angle the tool fields set.
    int64_t angle = int64_t(std::trunc(double(floor.m_speed) + double(floor.m_angle)));
    // At most one turn is taken off or added, which is enough for an angle within a turn at the
    // speed of 6: 354 + 6 = 360 becomes 0. The fraction is already dropped here, so a speed of 6.9
    // would move a whole angle by 6.
    if (angle >= 360) angle -= 360;
    else if (angle < 0) angle += 360;
    floor.m_angle = float(angle);
    C3dMatrix scale, turn;
    scale.MakeScale(floor.m_scale, floor.m_scale, 1);
    turn.MakeRotateZ(Radians(float(angle)));
    // Scale and turn act in the picture's own plane, so they come before the quarter turn about X
    // that lays it flat.
    C3dMatrix::Multiply(floor.m_matrix, scale, turn);
    floor.m_matrix.RotateX(1.570796f);
}

void CCommonFloorEffect::OnProcess()
{
    for (CParticle* floor : m_particles) {
        floor->m_pos = m_pos;
        UpdateFloorParticle(*floor);
        ++floor->m_age;
    }
}

void CCommonFloorEffect::Render()
{
    for (CParticle* floor : m_particles) floor->Render(0, 0, 1, 0, 1, 0, 1);
}

void CCommonFloorEffect::ReleaseParticles()
{
    for (CParticle* floor : m_particles) FreeParticle(floor);
    m_particles.clear();
}

void CCommonFloorEffect::ApplyParams()
{
    for (CParticle* floor : m_particles) ApplyParamsToParticle(*floor);
}

void CCommonFloorEffect::ApplyParamsToParticle(CParticle& floor)
{
    ApplyToolFields(floor);
    // The phase, kept though nothing here reads it.
    const double phase = std::trunc(double(floor.m_state) * double(m_toolPhaseStep));
    // Converting a double beyond the int range is undefined, so such a phase, or one that is no
    // number, becomes 0.
    floor.m_userData.i[kPhaseWord] = std::isfinite(phase) && std::fabs(phase) < 2147483647.0 ? int32_t(phase) : 0;
}

void CCommonFloorEffect::SetColor(int red, int green, int blue)
{
    for (CParticle* floor : m_particles) floor->SetColor(red, green, blue);
}

void CCommonFloorEffect::SetTextureName(std::string name)
{
    for (CParticle* floor : m_particles) floor->SetTexture(name);
}
