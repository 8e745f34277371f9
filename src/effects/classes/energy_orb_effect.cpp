/*
 * Moves orbs around a circle above the effect's position, each made of m_particlesPerOrb pictures
 * that share one angle and one bob. SetOrbCount is what brings orbs into being: it frees the old
 * ones and calls Init, which does nothing while the count is 0. Init gives common values, then
 * ApplyLook replaces some of them according to m_effectId, so the id must be set before the count.
 * OnProcess works out one camera-facing matrix for all particles, and UpdateOrb adds size and
 * place for each.
 */
#include "effects/classes/energy_orb_effect.h"

#include <algorithm>
#include <string>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"
#include "platform/core/log.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr int kBobWord = 1;     // int: bob angle in degrees
constexpr int kRadiusWord = 3;  // float: orbit radius
// These words hold floats and kBobWord an int; each must be read through the same member, i or f,
// it was written through.
constexpr int kBobSpeedWord = 4;
constexpr int kHeightWord = 5;
constexpr int kFadeInSteps = 200;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

int NonNegative(int remainder) { return remainder < 0 ? 0 : remainder; }

} // namespace

CEnergyOrbEffect::~CEnergyOrbEffect() { ReleaseParticles(); }

void CEnergyOrbEffect::SetOrbCount(int count)
{
    const int held = std::clamp(count, 0, kMaxOrbs);
    // The held count is the one compared and stored, so asking for 25 while 20 orbs exist rebuilds
    // nothing.
    if (held != count && !m_countCutReported) {
        m_countCutReported = true;
        platform::LogLine("effect " + std::to_string(m_effectId) + ": orb count " + std::to_string(count) +
                       " held to " + std::to_string(held));
    }
    if (held == m_orbCount) return;
    ReleaseParticles();
    m_orbCount = held;
    Init();
}

void CEnergyOrbEffect::Init()
{
    if (m_orbCount <= 0) return;
    // Whole degrees: 7 orbs stand 51 apart and the last gap is 54. The cap of 20 orbs keeps the
    // spacing at 18 or more.
    const int spacing = 360 / m_orbCount;
    for (int o = 0; o < m_orbCount; ++o) {
        // Both values are drawn once per orb, outside the particle loop, so that an orb's pictures
        // move as one.
        const int bob = NonNegative(qv::Rand() % 360);
        const int bobSpeed = NonNegative(qv::Rand() % 3);
        for (int i = 0; i < m_particlesPerOrb; ++i) {
            CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!p) continue;
            p->SetTexture(kTexture);
            p->m_type = m_effectId;
            p->m_kind = 1;
            p->m_index = i;
            p->m_state = o;
            p->m_angle = float(o * spacing);
            p->m_alpha = 0;
            p->m_speed = 0.15f;
            p->m_userData.i[kBobWord] = bob;
            p->m_userData.f[kRadiusWord] = 8.0f;
            p->m_userData.f[kBobSpeedWord] = float(bobSpeed);
            p->m_userData.f[kHeightWord] = -12.0f;
            p->m_scale = 0.8f;
            if (i == 0) p->m_destBlend = CParticle::kBlendInvSrcAlpha;
            // Must follow the common values above, or they would overwrite the texture, size and
            // orbit chosen by id.
            ApplyLook(*p);
            m_particles.push_back(p);
        }
    }
}

void CEnergyOrbEffect::ApplyLook(CParticle& p) const
{
    auto orb = [&p](const char* texture, float scale) {
        p.SetTexture(texture);
        p.m_scale = scale;
    };
    switch (m_effectId) {
    case 228:
        if (p.m_index == 0) p.SetColor(0, 0, 255);
        else p.SetColor(255, 255, 0);
        break;
    case 735: orb("effect\\FireOrb.bmp", 2.3f); break;
    case 736: orb("effect\\LightningOrb.bmp", 2.3f); break;
    case 737: orb("effect\\WaterOrb.bmp", 1.3f); break;
    case 738: orb("effect\\StoneOrb.bmp", 2.3f); break;
    case kFogOrbs:
        orb("effect\\fog1.tga", 6.0f);
        p.m_speed = 0.05f;
        p.m_userData.f[kRadiusWord] = 4.0f;
        p.m_userData.f[kBobSpeedWord] = 0.0f;
        p.m_userData.f[kHeightWord] = -8.0f;
        p.m_destBlend = CParticle::kBlendInvSrcAlpha;
        break;
    default: break;
    }
}

void CEnergyOrbEffect::UpdateOrb(CParticle& p, const C3dMatrix& facing)
{
    // Age is raised after this call, so alpha grows at ages 0 to 200 and stops at 201.
    if (p.m_age <= kFadeInSteps) ++p.m_alpha;
    // A speed of 0.15 gives 0.75 degrees a step, a full circle in 480 steps; the fog's 0.05 takes
    // 1440.
    p.m_angle += p.m_speed * 5.0f;
    if (p.m_angle > 360.0f) p.m_angle -= 360.0f;
    if (p.m_alpha < 1) return;
    const int bob = int(float(p.m_userData.i[kBobWord]) + p.m_userData.f[kBobSpeedWord]) % 360;
    p.m_userData.i[kBobWord] = bob;
    float grow = SinDeg(bob) * p.m_scale * 0.1f;
    if (m_particlesPerOrb > 1 && p.m_index == 0) grow += p.m_scale * 0.1f;  // the orb's halo
    const float size = p.m_scale + grow;
    C3dMatrix scale, place, scaled;
    scale.MakeScale(size, size, size);
    const float lift = SinDeg(bob) * 0.6f;
    const int turn = int(p.m_angle);
    // One sine drives both movements. With radius 8 and height -12 the orbit varies from 7.4 to
    // 8.6, and at bob speed 2 the height varies from -13.2 to -10.8. At bob speed 0 the phase
    // stands still and the height is fixed.
    const float radius = p.m_userData.f[kRadiusWord] + lift;
    place.MakeTranslate(radius * CosDeg(turn), lift * p.m_userData.f[kBobSpeedWord] + p.m_userData.f[kHeightWord],
                        radius * SinDeg(turn));
    // The picture is turned to the camera before it is moved out to its orbit; the other way round
    // the camera's tilt would tip the whole circle.
    C3dMatrix::Multiply(scaled, scale, facing);
    C3dMatrix::Multiply(p.m_matrix, scaled, place);
}

void CEnergyOrbEffect::OnProcess()
{
    EffectCamera camera;
    const float latitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.latitude : 0.0f;
    C3dMatrix facing;
    facing.MakeRotateX(Radians(latitude));
    facing.RotateX(3.141592f);
    for (CParticle* p : m_particles) {
        p->m_pos = m_pos;
        UpdateOrb(*p, facing);
        ++p->m_age;
    }
}

void CEnergyOrbEffect::Render()
{
    for (CParticle* p : m_particles) p->Render(0, 0, 1, 0, 1, 0, 1);
}

void CEnergyOrbEffect::ReleaseParticles()
{
    for (CParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
}
