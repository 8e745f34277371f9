/*
 * Takes its particles once in Init and reuses them instead of spawning new ones. A blossom's state
 * is split: its angles, targets and alpha sit in the particle, its offset in m_slots, and m_state
 * and m_index tie the two together. OnProcess moves the offset and builds the matrix that Render
 * draws with.
 */
#include "effects/classes/cherry_blossom_effect.h"

#include <algorithm>
#include <cstdlib>

#include "effects/particles/effect_memory.h"
#include "effects/particles/particle.h"
#include "platform/core/project_rand.h"

namespace {

constexpr int kRenderFlags = 5;
constexpr float kFallStep = 0.15f;

} // namespace

CCherryBlossomEffect::~CCherryBlossomEffect() { ReleaseParticles(); }

C3dVector& CCherryBlossomEffect::Slot(const CParticle& p)
{
    // Group 2, index 3 gives slot 11. The clamp keeps any other pair inside the array.
    return m_slots[std::clamp(p.m_state * 4 + p.m_index, 0, kBlossoms - 1)];
}

void CCherryBlossomEffect::Restart(CParticle& p, C3dVector& slot)
{
    // Starting heights of 0 to 99 spread the blossoms out: from 60, at 0.15 a step, it takes about
    // 400 steps to reach 0.
    slot = C3dVector{0, float(qv::Rand() % 100), 0};
    for (int w = kAngleWord; w < kAngleWord + 4; ++w) p.m_userData.f[w] = float(qv::Rand() % 360);
}

void CCherryBlossomEffect::Init()
{
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < 4; ++i) {
            CParticle* p = TakeParticle(m_pos.x, m_pos.y, m_pos.z, kRenderFlags);
            if (!p) continue;  // a take that yields nothing leaves the blossom out
            p->SetTexture("effect\\cherry_circle.bmp");
            p->m_type = m_effectId;
            p->m_kind = 2;
            p->m_index = i;
            p->m_state = g;
            p->m_speed = kFallStep;
            p->m_scale = 0.55f;
            p->m_alpha = 0;
            // Needs m_index and m_state set above, because Slot finds the offset through them.
            Restart(*p, Slot(*p));
            m_particles.push_back(p);
        }
    }
}

void CCherryBlossomEffect::UpdateBlossom(CParticle& p)
{
    C3dVector& s = Slot(p);
    const float f = p.m_speed;
    // Above this height a blossom only falls; its alpha is still 0 and its angles rest.
    if (s.y < 0) {
        if (s.y < -30.0f) {
            Restart(p, s);
            p.m_alpha = 0;
        } else {
            for (int pair = 0; pair < 2; ++pair) {
                float& angle = p.m_userData.f[kAngleWord + pair];
                float& target = p.m_userData.f[kTargetWord + pair];
                const int a = int(angle), t = int(target);
                // The unequal steps, 3 up and 2 down, are why a target counts as reached within
                // less than 3 degrees.
                angle = float(t > a ? a + 3 : a - 2);
                if (std::abs(t - a) < 3) {
                    // The new target lies the other way. At angle 100 with target 102 it is drawn
                    // from 0 to 99; with target 99, from 260 to 359. Angle 0 is kept out of the
                    // modulus, which would divide by zero.
                    const int pick = a != 0 ? qv::Rand() % a : 0;
                    target = float(t > a ? pick : 359 - pick);
                }
            }
            // The angles may stand just outside 0..360 (-2, 361): the
            // table lookup reduces them.
            s.x += SinDeg(int(p.m_userData.f[kAngleWord])) * f;
            s.z += SinDeg(int(p.m_userData.f[kAngleWord + 1])) * f;
            // From 255, 4 a step reaches 0 in 64 steps. The fall from -20 to -30 takes about 67,
            // so the blossom is gone before it restarts.
            p.m_alpha = s.y >= -20.0f ? 255 : std::max(p.m_alpha - 4, 0);
        }
    }
    s.y -= f;
    C3dMatrix scale, turn, place, scaled;
    scale.MakeScale(p.m_scale, p.m_scale, 1.0f);
    turn.MakeRotateX(3.141592f);
    turn.RotateX(EffectRadians(CameraLatitudeDeg()));
    place.MakeTranslate(s.x, s.y, s.z);
    C3dMatrix::Multiply(scaled, scale, turn);
    // The offset is applied last, so neither the scale nor the turn changes it.
    C3dMatrix::Multiply(p.m_matrix, scaled, place);
}

void CCherryBlossomEffect::OnProcess()
{
    for (CParticle* p : m_particles) {
        UpdateBlossom(*p);
        ++p->m_age;
    }
}

void CCherryBlossomEffect::Render()
{
    // Twice: the additive blend doubles the blossom's brightness.
    for (CParticle* p : m_particles) {
        p->Render(0, 0, 1, 0, 1, 0, 1);
        p->Render(0, 0, 1, 0, 1, 0, 1);
    }
}

void CCherryBlossomEffect::ReleaseParticles()
{
    for (CParticle* p : m_particles) FreeParticle(p);
    m_particles.clear();
}
