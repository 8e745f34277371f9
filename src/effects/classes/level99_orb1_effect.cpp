/*
 * Moves a set of small camera-facing lights upward from random depths, again and again. An orb's
 * place relative to the effect is kept in m_orbOffsets and its drift angles in the particle's user
 * data. Each step StepOrb picks the orb's behaviour from its height, moves it and rebuilds its
 * matrix. Negative y is up, so an orb climbs as its y falls.
 */
#include "effects/classes/level99_orb1_effect.h"

#include <algorithm>
#include <cstdlib>

#include "effects/effect_scene.h"
#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr float kClimb = 0.15f;
// Heights in the orb's own offset: at 0.15 a step the fade has about 67 steps between -20 and -30,
// and losing 4 a step from 255 takes 64, so the orb is dark before it restarts.
constexpr float kRestartAbove = -30.0f, kFadeAbove = -20.0f;

float Radians(float degrees) { return degrees / 180.0f * 3.141592f; }

// A remainder of the generator, a negative one counted as 0.
int Draw(int modulus) { return std::max(qv::Rand() % modulus, 0); }

// One drift angle chasing its target: 3 degrees up or 2 down a step; near
// the target a new one is drawn on the far side.
void Chase(float& drift, float& target)
{
    const int c = int(drift), t = int(target);
    const int diff = t - c;
    drift = float(diff > 0 ? c + 3 : c - 2);
    // Uses the gap from before the step. With drift 100 and target 102 the drift goes to 103 and
    // the new target is a remainder by 100, so below it. The tests for c == 0 avoid a remainder by
    // zero.
    if (std::abs(diff) >= 3) return;
    if (diff > 0) target = float(c == 0 ? 0 : qv::Rand() % c);
    else target = float(c == 0 ? 359 : 359 - qv::Rand() % c);
}

} // namespace

CLevel99Orb1Effect::~CLevel99Orb1Effect() { ReleaseParticles(); }

void CLevel99Orb1Effect::Restart(CParticle& orb, C3dVector& offset)
{
    // A depth of 99 means about 660 steps of climbing before the orb shows. Alpha must be 0 here
    // because StepOrb leaves it alone until y is negative.
    offset = C3dVector{0, float(Draw(100)), 0};
    for (int word : {kDriftX, kDriftZ, kTargetX, kTargetZ}) orb.m_userData.f[word] = float(Draw(360));
    orb.m_alpha = 0;
}

void CLevel99Orb1Effect::Init()
{
    for (int g = 0; g < kGroups; ++g) {
        for (int i = 0; i < kOrbsPerGroup; ++i) {
            CParticle* orb = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!orb) continue;
            orb->SetTexture(m_look.texture);
            orb->m_type = m_effectId;
            orb->m_kind = 2;
            orb->m_index = i;
            orb->m_state = g;
            orb->m_speed = kClimb;
            orb->m_scale = m_look.scale;
            if (m_look.tinted) orb->SetColor(80, 80, 255);
            // The slot comes from g and i, not from the place in m_orbParticles, so a particle
            // that could not be taken shifts no other orb. StepOrb works out the same slot: group
            // 2, index 3 is 11.
            Restart(*orb, m_orbOffsets[g * kOrbsPerGroup + i]);
            m_orbParticles.push_back(orb);
        }
    }
}

void CLevel99Orb1Effect::StepOrb(CParticle& orb, float latitude)
{
    const int slot = std::clamp(orb.m_state * kOrbsPerGroup + orb.m_index, 0, kOrbs - 1);
    C3dVector& offset = m_orbOffsets[slot];
    if (offset.y < kRestartAbove) {
        Restart(orb, offset);
    } else if (offset.y < 0) {
        float* words = orb.m_userData.f;
        Chase(words[kDriftX], words[kTargetX]);
        Chase(words[kDriftZ], words[kTargetZ]);
        // A drift may step to -2 or up to 361: the table sine reduces it.
        offset.x += SinDeg(int(words[kDriftX])) * orb.m_speed;
        offset.z += SinDeg(int(words[kDriftZ])) * orb.m_speed;
        // Full alpha at once on passing zero height, then a fade that stops at 0.
        orb.m_alpha = offset.y < kFadeAbove ? std::max(orb.m_alpha - 4, 0) : 255;
    }
    // Runs at every height, also on the step that restarts the orb.
    offset.y -= orb.m_speed;

    C3dMatrix scale, facing, place, scaled;
    scale.MakeScale(orb.m_scale, orb.m_scale, 1);
    // The half turn about X must come before the camera's latitude, which then tilts the sprite
    // already turned over.
    if (m_look.upsideDown) {
        facing.MakeRotateX(3.141592f);
        facing.RotateX(Radians(latitude));
    } else {
        facing.MakeRotateX(Radians(latitude));
    }
    place.MakeTranslate(offset.x, offset.y, offset.z);
    C3dMatrix::Multiply(scaled, scale, facing);
    // Placed last, so neither the scale nor the facing turn alters the offset.
    C3dMatrix::Multiply(orb.m_matrix, scaled, place);
}

void CLevel99Orb1Effect::OnProcess()
{
    EffectCamera camera;
    const float latitude = shell::Need<IEffectScene>().GetCamera(camera) ? camera.latitude : 0.0f;
    for (CParticle* orb : m_orbParticles) {
        orb->m_pos = m_pos;
        StepOrb(*orb, latitude);
        ++orb->m_age;
    }
}

void CLevel99Orb1Effect::Render()
{
    // Twice: the additive blend doubles the light.
    for (CParticle* orb : m_orbParticles) {
        orb->Render(0, 0, 1, 0, 1, 0, 1);
        orb->Render(0, 0, 1, 0, 1, 0, 1);
    }
}

void CLevel99Orb1Effect::ReleaseParticles()
{
    for (CParticle* orb : m_orbParticles) FreeParticle(orb);
    m_orbParticles.clear();
}
