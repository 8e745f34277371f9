/*
 * Shows one picture above the effect's position and changes its texture through a list of twenty
 * names. Init makes the particle and the names; each OnProcess first applies the current picture
 * and place, then counts down to the next one. m_textureIndex and m_countdown belong to the
 * effect, not the particle, and ApplyParams resets both. SetEvilsPawInfo stores the settings,
 * which take hold at different moments.
 */
#include "effects/classes/evils_paw_effect.h"

#include <algorithm>

#include "data/lua/lua_call_values.h"
#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"

namespace {

constexpr int kRenderFlags = 5;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

} // namespace

CEvilsPawEffect::~CEvilsPawEffect() { ReleaseParticles(); }

void CEvilsPawEffect::Init()
{
    AddPawParticle();
    // Set 1 fills indexes 0 to 9 and set 2 fills 10 to 19. ReleaseParticles leaves these names in
    // place, so Init is meant to run once.
    for (int set = 1; set <= 2; ++set)
        for (int frame = 1; frame <= 10; ++frame)
            m_textureNames.push_back("effect\\" + std::to_string(set) + "-" + std::to_string(frame) + ".tga");
}

void CEvilsPawEffect::AddPawParticle()
{
    CParticle* sign = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
    if (!sign) return;
    sign->m_type = m_effectId;
    sign->m_kind = 1;
    SetupPawParticle(*sign);
    sign->m_srcBlend = CParticle::kBlendSrcAlpha;
    sign->m_destBlend = CParticle::kBlendInvSrcAlpha;
    CParticle::SetUnitQuad(sign->m_vertex);
    m_particles.push_back(sign);
}

void CEvilsPawEffect::SetupPawParticle(CParticle& sign)
{
    sign.SetColor(255, 255, 255);
    sign.m_alpha = 255;
    sign.m_scale = float(m_size);
}

void CEvilsPawEffect::UpdatePawParticle(CParticle& sign, float latitude)
{
    if (m_textureIndex >= 0 && size_t(m_textureIndex) < m_textureNames.size())
        sign.SetTexture(m_textureNames[size_t(m_textureIndex)]);
    C3dMatrix scale, turn;
    scale.MakeScale(sign.m_scale, sign.m_scale, 1);
    // The half turn is made in the picture's plane, before the tilt towards the camera.
    turn.MakeRotateZ(3.141592f);
    turn.RotateX(Radians(latitude));
    C3dMatrix::Multiply(sign.m_matrix, scale, turn);
    sign.m_pos = C3dVector{m_pos.x + m_offset.x, m_pos.y + m_offset.y, m_pos.z + m_offset.z};
}

void CEvilsPawEffect::OnProcess()
{
    EffectCamera camera;
    const float latitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.latitude : 0.0f;
    for (CParticle* sign : m_particles) {
        sign->m_pos = m_pos;
        UpdatePawParticle(*sign, latitude);
        ++sign->m_age;
    }
    // With a delay of 5 the count runs 4, 3, 2, 1, 0, -1, so a picture stays six steps and the
    // whole cycle takes 120.
    if (--m_countdown < 0) {
        // The size is made an int so that an empty list gives -1 and the index returns to 0;
        // unsigned arithmetic would wrap to a huge number.
        if (++m_textureIndex > int(m_textureNames.size()) - 1) m_textureIndex = 0;
        m_countdown = m_frameDelay;
    }
}

void CEvilsPawEffect::Render()
{
    for (CParticle* sign : m_particles) sign->Render(0, 0, 1, 0, 1, 0, 1);
}

void CEvilsPawEffect::ReleaseParticles()
{
    for (CParticle* sign : m_particles) FreeParticle(sign);
    m_particles.clear();
}

void CEvilsPawEffect::ApplyParams()
{
    m_countdown = m_frameDelay;
    m_textureIndex = 0;
    for (CParticle* sign : m_particles) SetupPawParticle(*sign);
}

void CEvilsPawEffect::SetEvilsPawInfo(int parameter, const std::vector<double>& values)
{
    switch (parameter) {
    case 0: ApplyParams(); break;
    // Only stored here: the particle takes its scale in SetupPawParticle, so a new size shows
    // after parameter 0.
    case 8:
        if (!values.empty()) m_size = TruncToInt32(values[0]);
        break;
    // The lower bound also keeps the countdown from being decremented past the smallest int. A new
    // delay counts from the next picture change, or at once through parameter 0.
    case 11:
        // Any delay below -1 changes the picture every step, as -1 does.
        if (!values.empty()) m_frameDelay = std::max(TruncToInt32(values[0]), -1);
        break;
    case 44:
        if (values.size() >= 3) m_offset = C3dVector{float(values[0]), float(values[1]), float(values[2])};
        break;
    default: break;
    }
}
